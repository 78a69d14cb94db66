// SPDX-License-Identifier: MIT
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hs {

namespace {

// Frame times are float sums: a delay or duration this close counts as reached,
// so a 1 s tween ends on the 60th frame of 1/60 s, not on the 61st.
constexpr float kSlack = 1e-5f;

float wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The angle equal to `degrees` modulo 360 that lies nearest to `near`.
float nearestTurn(float degrees, float near) {
    return degrees + 360.0f * std::round((near - degrees) / 360.0f);
}

// Euler angles (degrees) of a rotation built as Affine::trs builds it
// (R = Ry * Rx * Rz).
Vec3 eulerOf(const Affine& r) {
    const float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(std::cos(x)) > 1e-6f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {  // x at +-90: only y - z is defined; keep z at 0
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0;
    }
    return Vec3{x, y, z} * (1.0f / kDegToRad);
}

// `from` turned by `by` about its own axes, as Euler angles near from + by.
Vec3 turned(Vec3 from, Vec3 by) {
    // Turns about z alone (the 2D case) and turns from no rotation add up
    // exactly in Euler angles; keep those exact, spins of 720 included.
    if ((by.x == 0 && by.y == 0) || from == Vec3{}) return from + by;
    const Vec3 one{1, 1, 1};
    const Vec3 e = eulerOf(Affine::trs({}, from, one) * Affine::trs({}, by, one));
    const Vec3 near = from + by;
    return {nearestTurn(e.x, near.x), nearestTurn(e.y, near.y), nearestTurn(e.z, near.z)};
}

// The point at eased progress p along `jumps` hops, each `power` high.
Vec3 hop(Vec3 from, Vec3 to, float power, int jumps, float p) {
    Vec3 at = lerp(from, to, p);
    const float phase = p * float(jumps);
    const float u = phase - std::floor(phase);  // 0..1 within the current hop
    at.y += power * 4 * u * (1 - u);            // a parabola with its top at power
    return at;
}

}  // namespace

// --- making tweens -----------------------------------------------------------------

TweenSystem::Tween& TweenSystem::add(GameObject& target, Kind kind, Vec3 to, float seconds) {
    Tween& t = pending_.emplace_back();
    t.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    t.target = target.id();
    t.kind = kind;
    t.to = to;
    t.duration = std::max(0.0f, seconds);
    return t;
}

TweenRef TweenSystem::move(GameObject& target, Vec3 to, float seconds) {
    return ref(add(target, Kind::Move, to, seconds));
}

TweenRef TweenSystem::moveLocal(GameObject& target, Vec3 to, float seconds) {
    return ref(add(target, Kind::MoveLocal, to, seconds));
}

TweenRef TweenSystem::rotateTo(GameObject& target, Vec3 angles, float seconds) {
    return ref(add(target, Kind::RotateTo, angles, seconds));
}

TweenRef TweenSystem::rotateBy(GameObject& target, Vec3 angles, float seconds) {
    return ref(add(target, Kind::RotateBy, angles, seconds));
}

TweenRef TweenSystem::scaleTo(GameObject& target, Vec3 scale, float seconds) {
    return ref(add(target, Kind::Scale, scale, seconds));
}

TweenRef TweenSystem::jump(GameObject& target, Vec3 to, float power, int jumps, float seconds) {
    Tween& t = add(target, Kind::Jump, to, seconds);
    t.power = power;
    t.jumps = std::max(1, jumps);
    return ref(t);
}

TweenRef TweenSystem::jumpLocal(GameObject& target, Vec3 to, float power, int jumps,
                                float seconds) {
    Tween& t = add(target, Kind::JumpLocal, to, seconds);
    t.power = power;
    t.jumps = std::max(1, jumps);
    return ref(t);
}

TweenRef TweenSystem::floatTo(GameObject& target, float from, float to, float seconds,
                              std::function<void(float)> set) {
    Tween& t = add(target, Kind::Float, {to, 0, 0}, seconds);
    t.from = {from, 0, 0};
    t.set = std::move(set);
    return ref(t);
}

TweenRef TweenSystem::call(GameObject& target, float seconds, std::function<void()> fn) {
    Tween& t = add(target, Kind::Call, {}, seconds);
    t.done = std::move(fn);
    return ref(t);
}

TweenSystem::Tween* TweenSystem::find(std::uint32_t id) {
    for (auto* list : {&tweens_, &pending_}) {
        auto it = std::lower_bound(list->begin(), list->end(), id,
                                   [](const Tween& t, std::uint32_t v) { return t.id < v; });
        if (it != list->end() && it->id == id) return it->phase == Phase::Ended ? nullptr : &*it;
    }
    return nullptr;
}

// --- per object ----------------------------------------------------------------------

template <class Fn>
void TweenSystem::forEachOf(ObjectId id, Fn fn) {
    for (auto* list : {&tweens_, &pending_})
        for (Tween& t : *list)
            if (t.target == id && t.phase != Phase::Ended) fn(t);
}

void TweenSystem::pauseAll(ObjectId id) {
    forEachOf(id, [](Tween& t) { t.paused = true; });
}

void TweenSystem::playAll(ObjectId id) {
    forEachOf(id, [](Tween& t) { t.paused = false; });
}

void TweenSystem::restartAll(ObjectId id) {
    GameObject* o = world_.get(id);
    if (!o) return;
    ++busy_;  // a float tween's setter runs game code
    // Newest first, so where tweens share a value the oldest one's start is left.
    // Pending tweens have not started; only those in tweens_ restore a value.
    for (std::size_t i = tweens_.size(); i-- > 0;) {
        Tween& t = tweens_[i];
        if (t.target == id && t.phase != Phase::Ended && t.started) applyStart(t, *o);
    }
    --busy_;
    forEachOf(id, [](Tween& t) {
        t.phase = Phase::Waiting;
        t.started = false;
        t.paused = false;
        t.delayLeft = t.delay;
        t.elapsed = 0;
        t.loopsLeft = t.loops;
    });
}

void TweenSystem::killAll(ObjectId id) {
    forEachOf(id, [](Tween& t) { t.phase = Phase::Ended; });
    compact();
}

bool TweenSystem::isTweening(ObjectId id) const {
    for (const auto* list : {&tweens_, &pending_})
        for (const Tween& t : *list)
            if (t.target == id && t.phase != Phase::Ended) return true;
    return false;
}

// --- running -----------------------------------------------------------------------

void TweenSystem::begin(Tween& t, GameObject& o) {
    t.started = true;
    switch (t.kind) {
        case Kind::Move:
        case Kind::Jump:
            t.from = o.position();
            break;
        case Kind::MoveLocal:
        case Kind::JumpLocal:
            t.from = o.localPosition();
            break;
        case Kind::RotateTo:
            t.from = o.rotation();
            t.span = {wrap180(t.to.x - t.from.x), wrap180(t.to.y - t.from.y),
                      wrap180(t.to.z - t.from.z)};
            break;
        case Kind::RotateBy:
            t.from = o.localRotation();
            break;
        case Kind::Scale:
            t.from = o.localScale();
            break;
        case Kind::Float:  // its start was given when it was made
        case Kind::Call:
            break;
    }
}

void TweenSystem::apply(Tween& t, GameObject& o, float p) {
    switch (t.kind) {
        case Kind::Move:
            o.setPosition(lerp(t.from, t.to, p));
            break;
        case Kind::MoveLocal:
            o.setLocalPosition(lerp(t.from, t.to, p));
            break;
        case Kind::RotateTo:
            o.setRotation(t.from + t.span * p);
            break;
        case Kind::RotateBy:
            o.setLocalRotation(turned(t.from, t.to * p));
            break;
        case Kind::Scale:
            o.setLocalScale(lerp(t.from, t.to, p));
            break;
        case Kind::Jump:
            o.setPosition(hop(t.from, t.to, t.power, t.jumps, p));
            break;
        case Kind::JumpLocal:
            o.setLocalPosition(hop(t.from, t.to, t.power, t.jumps, p));
            break;
        case Kind::Float:
            if (t.set) t.set(lerp(t.from.x, t.to.x, p));
            break;
        case Kind::Call:
            break;
    }
}

void TweenSystem::applyEnd(Tween& t, GameObject& o) {
    switch (t.kind) {
        case Kind::Move:
        case Kind::Jump:
            o.setPosition(t.to);
            break;
        case Kind::MoveLocal:
        case Kind::JumpLocal:
            o.setLocalPosition(t.to);
            break;
        case Kind::RotateTo:
            o.setRotation(t.to);
            break;
        case Kind::RotateBy:
            o.setLocalRotation(turned(t.from, t.to));
            break;
        case Kind::Scale:
            o.setLocalScale(t.to);
            break;
        case Kind::Float:
            if (t.set) t.set(t.to.x);
            break;
        case Kind::Call:
            break;
    }
}

void TweenSystem::applyStart(Tween& t, GameObject& o) {
    switch (t.kind) {
        case Kind::Move:
        case Kind::Jump:
            o.setPosition(t.from);
            break;
        case Kind::MoveLocal:
        case Kind::JumpLocal:
            o.setLocalPosition(t.from);
            break;
        case Kind::RotateTo:
            o.setRotation(t.from);
            break;
        case Kind::RotateBy:
            o.setLocalRotation(t.from);
            break;
        case Kind::Scale:
            o.setLocalScale(t.from);
            break;
        case Kind::Float:
            if (t.set) t.set(t.from.x);
            break;
        case Kind::Call:
            break;
    }
}

void TweenSystem::advance(float dt) {
    // Tweens made since the last advance join now and run from this one on.
    if (!pending_.empty()) {
        tweens_.insert(tweens_.end(), std::make_move_iterator(pending_.begin()),
                       std::make_move_iterator(pending_.end()));
        pending_.clear();
    }
    ++busy_;
    // Callbacks only append to pending_ and mark kills, so these stay in place.
    for (Tween& t : tweens_) step(t, dt);
    --busy_;
    compact();
}

void TweenSystem::step(Tween& t, float dt) {
    if (t.phase == Phase::Ended || t.paused) return;
    GameObject* o = world_.get(t.target);
    if (!o) {  // destroyed, perhaps by an earlier callback of this advance
        t.phase = Phase::Ended;
        return;
    }
    float time = dt;
    if (t.phase == Phase::Waiting) {
        t.delayLeft -= time;
        if (t.delayLeft > kSlack) return;
        time = std::max(0.0f, -t.delayLeft);  // the rest of the frame runs the tween
        t.delayLeft = 0;
        t.phase = Phase::Running;
        begin(t, *o);
    }

    t.elapsed += time;
    if (t.elapsed + kSlack < t.duration) {
        apply(t, *o, easeAt(t.ease, t.elapsed / t.duration));
        return;
    }
    // One repetition or more ended in this frame.
    const bool endless = t.loops < 0;
    const float reps = t.duration > 0 ? std::min(t.elapsed / t.duration, 1e6f) : 1.0f;
    const int ended = std::max(1, int(reps));
    if (!endless) {
        if (ended >= t.loopsLeft) {
            finish(t, *o);
            return;
        }
        t.loopsLeft -= ended;
    }
    if (t.duration <= 0) {
        applyEnd(t, *o);  // an endless tween of no length sits at its end
        return;
    }
    // Each repetition starts again from the start value.
    t.elapsed = std::max(0.0f, t.elapsed - float(ended) * t.duration);
    apply(t, *o, easeAt(t.ease, t.elapsed / t.duration));
}

void TweenSystem::finish(Tween& t, GameObject& o) {
    t.phase = Phase::Ended;
    applyEnd(t, o);
    auto done = std::move(t.done);
    t.done = nullptr;
    if (done && (!t.owner || t.owner->alive())) done();
}

void TweenSystem::forgetOwner(const Component& owner) {
    for (auto* list : {&tweens_, &pending_})
        for (Tween& t : *list)
            if (t.owner == &owner) {
                t.owner = nullptr;
                t.done = nullptr;
            }
}

void TweenSystem::objectGone(ObjectId id) {
    // Only marked: a scene load sends this for every object, and the next
    // advance drops them all in one pass.
    forEachOf(id, [](Tween& t) { t.phase = Phase::Ended; });
}

void TweenSystem::clear() {
    if (busy_) {
        for (auto* list : {&tweens_, &pending_})
            for (Tween& t : *list) t.phase = Phase::Ended;
        return;
    }
    tweens_.clear();
    pending_.clear();
}

std::size_t TweenSystem::count() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &pending_})
        for (const Tween& t : *list) n += t.phase != Phase::Ended;
    return n;
}

void TweenSystem::compact() {
    if (busy_) return;  // a callback may be running from one of them
    auto ended = [](const Tween& t) { return t.phase == Phase::Ended; };
    for (auto* list : {&tweens_, &pending_})
        list->erase(std::remove_if(list->begin(), list->end(), ended), list->end());
}

}  // namespace hs
