// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace treatment {

/// The treatment level's component types: scene2, drag2, drag2a, Drag, collider2, and
/// TargetHint for the scene's hint arrows.
void registerTreatmentComponents(hs::ComponentRegistry& registry);

}  // namespace treatment
