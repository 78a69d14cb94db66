// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace shell {

/// The level choice ("SecondSelectionScene", the scene component of the same
/// name): three level buttons, of which 2 and 3 stay dimmed and inert until
/// unlocked; a tap shows the loading screen whose bar fills at 1.5 units per
/// second, and when it is full an interstitial at the session's next
/// placement and the level's scene follow. A tap on a locked level makes its
/// padlock wiggle with a soft knock, and the hint shows the open level at once.
class LevelChoice : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    static constexpr const char* level2_saves = "level2_saves";
    static constexpr const char* level3_saves = "level3_saves";

    hs::ObjectRef loadingAd;  ///< the native-ad area of the loading screen
    hs::ObjectRef loadingBar;
    hs::ObjectRef loadingScreen;

    void start() override;
    void update(float dt) override;
    /// The level to tap: the last one open (the next to play); none while loading.
    std::optional<hs::NextMove> nextMove() override;
    /// The on-screen back button: the same as the back key.
    void back();
    /// The level choice, bound to "Button1".."Button3" with 1..3.
    void choose(int level);
    /// A tap on a locked level, bound to the padlock buttons "Lock2" and
    /// "Lock3" (whose knock sounds by itself) with 2 and 3: its padlock
    /// "LockNPadlock" wiggles a moment, and the idle hint shows at once.
    void locked(int level);

    static constexpr float kWiggleTime = 0.6f;  ///< seconds: three wiggles

private:
    void showLock(const char* key, const char* button);
    hs::ObjectRef wiggling_;  // the padlock that wiggles
    float wiggleLeft_ = 0;    // seconds
    bool chosen_ = false;     // a level is chosen: the others take no more taps
    bool loading_ = false;    // the loading bar fills
};

}  // namespace shell
