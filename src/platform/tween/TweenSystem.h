// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRef.h"

namespace hs {

class World;
class Component;
class GameObject;

/// Runs every tween of the world (step 5 of the frame, after routines).
///
/// A tween changes one object over `seconds`: it waits for its delay, takes its
/// start value from the object, eases to the end value, and on the last loop
/// sets the exact end value and then runs its completion callback. It holds the
/// object's id: a destroyed object's tweens stop silently. Angles in degrees,
/// positions and scales in world units (local ones in the parent's units).
///
/// Callbacks may start tweens (they first run in the next advance), kill
/// tweens (they stop at once) and destroy objects.
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // --- making tweens ---------------------------------------------------------
    /// To a world position.
    TweenRef move(GameObject& target, Vec3 to, float seconds);
    /// To a local position (in the parent's space).
    TweenRef moveLocal(GameObject& target, Vec3 to, float seconds);
    /// To world Euler angles, each axis the shortest way (at most 180 degrees).
    TweenRef rotateTo(GameObject& target, Vec3 angles, float seconds);
    /// Turns by these angles about the object's own axes (a full turn is 360).
    TweenRef rotateBy(GameObject& target, Vec3 angles, float seconds);
    /// To a local scale.
    TweenRef scaleTo(GameObject& target, Vec3 scale, float seconds);
    /// To a world position in `jumps` hops, each rising `power` world units
    /// above the straight line (a parabola per hop); ends exactly at `to`.
    TweenRef jump(GameObject& target, Vec3 to, float power, int jumps, float seconds);
    /// As jump, in local position (power in the parent's units).
    TweenRef jumpLocal(GameObject& target, Vec3 to, float power, int jumps, float seconds);
    /// Calls set with a value eased from `from` to `to` every advance (a
    /// sprite's alpha, a bar's width). Stops with the object, like the others.
    TweenRef floatTo(GameObject& target, float from, float to, float seconds,
                     std::function<void(float)> set);
    /// Does nothing for `seconds`, then runs fn as its completion (give fn an
    /// owner with .onComplete(owner, fn) instead). Paused and killed with the object.
    TweenRef call(GameObject& target, float seconds, std::function<void()> fn = {});

    // --- per object -------------------------------------------------------------
    void pauseAll(ObjectId id);
    /// Resumes the paused tweens of the object.
    void playAll(ObjectId id);
    /// Every unfinished tween of the object goes back to its start: the object
    /// gets each tween's start value again, delays and loops run again, paused
    /// ones play. Tweens that already completed are gone and stay gone.
    void restartAll(ObjectId id);
    /// Stops every tween of the object where it is, without completion.
    void killAll(ObjectId id);
    /// True when the object has a tween that has not ended (paused ones count).
    bool isTweening(ObjectId id) const;

    // --- called by the world ----------------------------------------------------
    /// Advances every running tween by dt seconds and fires completions.
    void advance(float dt);
    /// Drops the completion callbacks that belong to a component going away.
    void forgetOwner(const Component& owner);
    /// Stops every tween of an object, without callbacks.
    void objectGone(ObjectId id);
    void clear();
    /// Tweens that have not ended.
    std::size_t count() const;

private:
    friend class TweenRef;

    enum class Kind : std::uint8_t {
        Move,
        MoveLocal,
        RotateTo,
        RotateBy,
        Scale,
        Jump,
        JumpLocal,
        Float,
        Call
    };
    enum class Phase : std::uint8_t { Waiting, Running, Ended };

    struct Tween {
        std::uint32_t id = 0;
        ObjectId target;
        Kind kind = Kind::Call;
        Ease ease = kDefaultEase;
        Phase phase = Phase::Waiting;
        bool paused = false;
        bool started = false;  // the start value has been taken
        int loops = 1;         // as asked; negative: endless
        int loopsLeft = 1;
        float delay = 0, delayLeft = 0;
        float duration = 0, elapsed = 0;
        Vec3 from;  // the start value, taken when the tween starts
        Vec3 to;    // the end value (RotateBy: the angles to add)
        Vec3 span;  // RotateTo: the shortest turn from `from`
        float power = 0;
        int jumps = 1;
        const Component* owner = nullptr;
        std::function<void()> done;
        std::function<void(float)> set;
    };

    Tween& add(GameObject& target, Kind kind, Vec3 to, float seconds);
    TweenRef ref(const Tween& t) { return TweenRef(this, t.id); }
    Tween* find(std::uint32_t id);
    template <class Fn>
    void forEachOf(ObjectId id, Fn fn);
    void begin(Tween& t, GameObject& o);
    void apply(Tween& t, GameObject& o, float progress);
    void applyEnd(Tween& t, GameObject& o);
    void applyStart(Tween& t, GameObject& o);
    void step(Tween& t, float dt);
    void finish(Tween& t, GameObject& o);
    void compact();

    World& world_;
    // Both in the order they were made, so ids ascend. New tweens wait in
    // pending_ until the next advance: a callback that makes one never moves
    // the tween whose callback is running.
    std::vector<Tween> tweens_;
    std::vector<Tween> pending_;
    std::uint32_t nextId_ = 1;
    int busy_ = 0;  // > 0 while game code runs from inside: nothing is freed or moved
};

}  // namespace hs
