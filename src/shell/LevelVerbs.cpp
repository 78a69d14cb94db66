// SPDX-License-Identifier: MIT
#include "shell/LevelVerbs.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"

namespace shell {

namespace {

// Runs fn with the active object of that name, or goes on without it (a
// scene without it does not load, so that is a fault already reported).
template <class Fn>
Verb with(std::string_view name, Fn fn) {
    // The lambda keeps a view of the name, not its characters, so the text must outlive the verb;
    // a string literal does.
    return {[name, fn](Level& level, const Then& then) {
                hs::GameObject* o = level.world().find(name);
                if (!o) {
                    // Going on here keeps the chain alive: without this call the verbs after a
                    // missing object would never run.
                    then();
                    return;
                }
                fn(level, *o, then);
            },
            {name}};
}

}  // namespace

Verb praise() {
    return {[](Level& level, const Then& then) {
                // The World argument picks the helper from ObjectHelpers, not this factory of the
                // same name.
                shell::praise(level.world());
                then();
            },
            {"particles"}};
}

Verb chime(std::string_view at) {
    return {[at](Level& level, const Then& then) {
                // The object only lends its position. Without it neither sound nor sparkle plays,
                // but the chain still goes on.
                if (hs::GameObject* o = level.world().find(at))
                    shell::chime(level.world(), o->position());
                then();
            },
            {at, "chime"}};
}

Verb interstitial() {
    return {[](Level& level, const Then& then) {
        // The placement is taken when the verb runs, not when the table is built, so each run asks
        // the session anew.
        showInterstitial(level.world(), session(level.world()).nextPlacement());
        then();
    }};
}

Verb afterAd() {
    // interstitial() goes on without waiting, so this verb has to follow it where the next one
    // must not run under the ad.
    return {[](Level& level, const Then& then) { level.whenAdClosed(then); }};
}

Verb bringIn(std::string_view tool, hs::Vec3 to, float pulse) {
    return with(tool, [to, pulse](Level& level, hs::GameObject& t, const Then& then) {
        level.bringIn(t, to, pulse, then);
    });
}

Verb offer(std::string_view object, float pulse) {
    return with(object, [pulse](Level& level, hs::GameObject& o, const Then& then) {
        // The chain goes on as soon as the object is offered; it does not wait for the drag.
        level.offer(o, pulse);
        then();
    });
}

Verb sendAway(std::string_view tool, hs::Vec3 to, bool wait) {
    return with(tool, [to, wait](Level& level, hs::GameObject& t, const Then& then) {
        level.sendAway(t, to, wait, then);
    });
}

Verb moveTo(std::string_view object, hs::Vec3 to, float seconds, float delay) {
    return with(object, [to, seconds, delay](Level& level, hs::GameObject& o, const Then& then) {
        // The next verb hangs on the tween's end: with a delay of 0.5 and 1 second of movement it
        // starts after about 1.5 seconds.
        level.world().tweens().move(o, to, seconds).delay(delay).onComplete(level, then);
    });
}

Verb jumpTo(std::string_view object, hs::Vec3 to, float power, float seconds) {
    return with(object, [to, power, seconds](Level& level, hs::GameObject& o, const Then& then) {
        // The 1 is the number of hops.
        level.world().tweens().jump(o, to, power, 1, seconds).onComplete(level, then);
    });
}

Verb wait(float seconds) {
    return {[seconds](Level& level, const Then& then) {
        level.world().scheduler().after(level, seconds, then);
    }};
}

Verb activate(std::string_view object, bool on) {
    return {[object, on](Level& level, const Then& then) {
                // findAny() also sees inactive objects, which find() does not; with find() an
                // object that is off could never be switched on here.
                setActive(level.world().findAny(object), on);
                then();
            },
            {object}};
}

Verb showArrow(std::string_view arrow, bool on) {
    return {[arrow, on](Level& level, const Then& then) {
                // Only the alpha hides the arrow. The object stays active, so find() still reaches
                // it when it is to show again.
                tintWhite(level.world().find(arrow), on ? 1.0f : 0.0f);
                then();
            },
            {arrow}};
}

}  // namespace shell
