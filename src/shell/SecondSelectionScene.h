// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace shell {

/// The level choice ("SecondSelectionScene"): three level buttons, of which
/// 2 and 3 stay dimmed and inert until unlocked; a tap shows the loading
/// screen whose bar fills at 1.5 units per second, and when it is full an
/// interstitial at the next placement and the level's scene follow.
class SecondSelectionScene : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    static constexpr const char* level2_saves = "level2_saves";
    static constexpr const char* level3_saves = "level3_saves";
    /// The interstitial placement counter: 0 before the first, then 1..5, 1, ...
    /// Shared with the decoration level; lives for the whole process.
    static int currentaddnumber;
    /// Advances the counter with its wrap from 5 to 1 and returns the new value.
    static int nextPlacement();

    hs::ObjectRef nativead;
    hs::ObjectRef FillingBar;
    hs::ObjectRef LoadingBg;

    void awake() override;
    void start() override;
    void update(float dt) override;
    /// The level to tap: the last one open (the next to play); none while loading.
    std::optional<hs::NextMove> nextMove() override;
    /// The on-screen back button: the same as the back key.
    void BackBtn();
    /// The level choice, bound to "Button1".."Button3" with 1..3.
    void step1(int temp);

private:
    void unlock(const char* key, const char* button);
    bool temp1 = false;
    bool isOk = false;
};

}  // namespace shell
