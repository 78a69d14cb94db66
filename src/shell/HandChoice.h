// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// The hand choice ("FirstSelectionScene", the scene component of the same
/// name): each hand button passes its number; the back key returns to the
/// main menu.
class HandChoice : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    void start() override;
    void update(float dt) override;
    /// A hand to tap: the first.
    std::optional<hs::NextMove> nextMove() override;
    /// The on-screen back button: the same as the back key.
    void back();
    /// Stores the chosen hand in the session and moves on to the level choice.
    void choose(int hand);
};

}  // namespace shell
