// SPDX-License-Identifier: MIT
#include "treatment/TreatmentComponents.h"

#include "treatment/PieceDrag.h"
#include "treatment/TargetHint.h"
#include "treatment/ToolDrag.h"
#include "treatment/TreatmentContact.h"
#include "treatment/TreatmentLevel.h"

namespace treatment {

// Adds the level's controller, its two drags, the contact effect and the hint arrow to the
// caller's registry; each type() holds the name that scenes use.
void registerTreatmentComponents(hs::ComponentRegistry& registry) {
    registry.add(TreatmentLevel::type());
    registry.add(ToolDrag::type());
    registry.add(PieceDrag::type());
    registry.add(TreatmentContact::type());
    registry.add(TargetHint::type());
}

}  // namespace treatment
