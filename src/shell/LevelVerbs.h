// SPDX-License-Identifier: MIT
// The verbs of the levels' tables: what a row does when it starts, when its
// opening button is tapped and when its move is done. Each names its objects
// (found by name when it runs, active ones unless it says otherwise) and
// calls on to the next verb when it is over: at once, or when its tween ends.
//
//   {.what = "nail cutting", .opens = "NailCutterBtn", .tool = "NailCutter", ...,
//    .opened = {bringIn("NailCutter", kCutterPoint)},
//    .ends = {praise(), sendAway("NailCutter", kAwayPoint)}},
#pragma once

#include <string_view>
#include <utility>

#include "platform/core/Math.h"
#include "shell/Level.h"
#include "shell/LevelSteps.h"

namespace shell {

/// The praise of a finished step (two clips and a burst).
Verb praise();
/// A finished move without praise: the small chime, its sparkle on the object `at`.
Verb chime(std::string_view at);
/// A full-view ad at the session's next placement (fire and forget).
Verb interstitial();
/// Waits while a full-view ad covers the game (until the child closes it).
Verb afterAd();
/// The tool flies to `to` in half a second, then pulses towards `pulse` and can be dragged.
Verb bringIn(std::string_view tool, hs::Vec3 to, float pulse = 1.05f);
/// The object pulses towards `pulse` where it is and can be dragged.
Verb offer(std::string_view object, float pulse = 1.05f);
/// The tool flies to `to` in half a second; the next verb follows once it is
/// there, or at once when `wait` is false.
Verb sendAway(std::string_view tool, hs::Vec3 to, bool wait = true);
/// The object moves to the world point `to` over `seconds`, after `delay`.
Verb moveTo(std::string_view object, hs::Vec3 to, float seconds, float delay = 0);
/// The object hops once to `to`, `power` high, over `seconds`.
Verb jumpTo(std::string_view object, hs::Vec3 to, float power, float seconds);
/// Nothing for `seconds`.
Verb wait(float seconds);
/// The object (active or not) is switched on or off.
Verb activate(std::string_view object, bool on = true);
/// A hint arrow shows or hides (its sprite's alpha 1 or 0).
Verb showArrow(std::string_view arrow, bool on = true);
inline Verb hideArrow(std::string_view arrow) {
    return showArrow(arrow, false);
}

/// A step of the level's own, done at once.
template <class L>
Verb call(void (L::*fn)(), std::vector<std::string_view> objects = {}) {
    return {[fn](Level& level, const Then& then) {
                (static_cast<L&>(level).*fn)();
                then();
            },
            std::move(objects)};
}

/// A step of the level's own that takes time: it calls `then` once it is over.
template <class L>
Verb call(void (L::*fn)(Then), std::vector<std::string_view> objects = {}) {
    return {[fn](Level& level, const Then& then) { (static_cast<L&>(level).*fn)(then); },
            std::move(objects)};
}

/// A step of the level's own with an argument from the table (a layer's
/// name), done at once.
template <class L, class P, class A>
Verb call(void (L::*fn)(P), A arg, std::vector<std::string_view> objects = {}) {
    return {[fn, arg](Level& level, const Then& then) {
                (static_cast<L&>(level).*fn)(arg);
                then();
            },
            std::move(objects)};
}

/// As above, for a step that takes time.
template <class L, class P, class A>
Verb call(void (L::*fn)(P, Then), A arg, std::vector<std::string_view> objects = {}) {
    return {[fn, arg](Level& level, const Then& then) { (static_cast<L&>(level).*fn)(arg, then); },
            std::move(objects)};
}

}  // namespace shell
