// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// The hand choice ("FirstSelectionScene"): each hand button passes its
/// number; the back key returns to the main menu.
class FirstSelectionScene : public hs::Component {
public:
    static const hs::ComponentType& type();

    void start() override;
    void update(float dt) override;
    /// The on-screen back button: the same as the back key.
    void BackBtn();
    /// Stores the chosen hand and moves on to the level choice.
    void selection(int temp);
};

}  // namespace shell
