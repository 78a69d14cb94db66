// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace treatment {

/// The treatment level's component types, as scene files name them (scene2,
/// drag2, drag2a, collider2, TargetHint).
void registerTreatmentComponents(hs::ComponentRegistry& registry);

}  // namespace treatment
