// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// The hand choice ("FirstSelectionScene"): each hand button passes its
/// number; the back key returns to the main menu.
class FirstSelectionScene : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    void start() override;
    void update(float dt) override;
    /// A hand to tap: the first.
    std::optional<hs::NextMove> nextMove() override;
    /// The on-screen back button: the same as the back key.
    void BackBtn();
    /// Stores the chosen hand and moves on to the level choice.
    void selection(int temp);
};

}  // namespace shell
