// SPDX-License-Identifier: MIT
#include "treatment/TreatmentComponents.h"

#include "treatment/TargetHint.h"
#include "treatment/collider2.h"
#include "treatment/drag2.h"
#include "treatment/drag2a.h"
#include "treatment/scene2.h"

namespace treatment {

// Hands the registry the description that each of five component classes returns from its type();
// a further component needs its own line here.
void registerTreatmentComponents(hs::ComponentRegistry& registry) {
    registry.add(scene2::type());
    registry.add(drag2::type());
    registry.add(drag2a::type());
    registry.add(collider2::type());
    registry.add(TargetHint::type());
}

}  // namespace treatment
