// SPDX-License-Identifier: MIT
#include "platform/fx/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"

namespace hs {

// Drives one property of a game object from a clock, always computing it from a stored rest value
// instead of the last frame's result, so errors do not build up. Enabling captures the rest
// values, each update advances the clock and applies the clip, and disabling writes the rest value
// back. The clip name is looked up again at each use, so apply() and restore() act on whichever
// clip is set at that moment.
const ComponentType& Animator::type() {
    static const ComponentType t =
        ComponentType::make<Animator>("Animator")
            .choice("clip", &Animator::clip, {"pulse", "wiggle", "bob", "spin", "frames"})
            .field("amount", &Animator::amount)
            .field("period", &Animator::period)
            .field("delay", &Animator::delay)
            .field("frames", &Animator::frames)
            .field("fps", &Animator::fps)
            .op("reset", &Animator::reset);
    return t;
}

// A name that matches none of these falls back to the pulse.
Animator::Clip Animator::kind() const {
    if (clip == "wiggle") return Clip::Wiggle;
    if (clip == "bob") return Clip::Bob;
    if (clip == "spin") return Clip::Spin;
    if (clip == "frames") return Clip::Frames;
    return Clip::Pulse;
}

Image* Animator::image() const {
    if (auto* s = gameObject().get<Sprite>()) return &s->image;
    if (auto* u = gameObject().get<UIImage>()) return &u->image;
    return nullptr;
}

// The capture must come before apply(), which would otherwise offset from old rest values. The
// clock is left alone, so the clip resumes where it stopped.
void Animator::onEnable() {
    GameObject& o = gameObject();
    restPosition_ = o.localPosition();
    restRotation_ = o.localRotation();
    restScale_ = o.localScale();
    if (Image* img = image()) restImage_ = *img;
    captured_ = true;
    apply();
}

void Animator::onDisable() {
    restore();
}

// While disabled, only the rest value is written; applying would move an object that should stay
// still.
void Animator::reset() {
    time_ = 0;
    if (activeAndEnabled())
        apply();
    else
        restore();
}

void Animator::update(float dt) {
    time_ += dt;
    apply();
}

void Animator::restore() {
    // Before the first enable the rest fields hold only defaults, and writing them would move the
    // object to the origin or resize it.
    if (!captured_) return;
    GameObject& o = gameObject();
    // Only the clip's own property is put back, so changes made to the others meanwhile survive.
    switch (kind()) {
        case Clip::Pulse:
            o.setLocalScale(restScale_);
            break;
        case Clip::Wiggle:
        case Clip::Spin:
            o.setLocalRotation(restRotation_);
            break;
        case Clip::Bob:
            o.setLocalPosition(restPosition_);
            break;
        case Clip::Frames:
            if (Image* img = image()) *img = restImage_;
            break;
    }
}

void Animator::apply() {
    if (!captured_) return;
    const float t = std::max(0.0f, time_ - delay);
    // One cycle of a sine (wiggle, bob) or of a raised cosine from 0 to 1 and
    // back (pulse), so that every clip starts exactly at rest.
    const float phase = period > 0 ? 2 * kPi * std::fmod(t, period) / period : 0;
    GameObject& o = gameObject();
    switch (kind()) {
        case Clip::Pulse: {
            // With amount 1.1, half a period gives cos = -1 and k = 1 + 0.1 * 2 * 0.5 = 1.1; a
            // full period returns k to 1.
            const float k = 1 + (amount - 1) * (1 - std::cos(phase)) * 0.5f;
            o.setLocalScale({restScale_.x * k, restScale_.y * k, restScale_.z});
            break;
        }
        case Clip::Wiggle: {
            Vec3 r = restRotation_;
            r.z += amount * std::sin(phase);
            o.setLocalRotation(r);
            break;
        }
        case Clip::Bob: {
            Vec3 p = restPosition_;
            p.y += amount * std::sin(phase);
            o.setLocalPosition(p);
            break;
        }
        case Clip::Spin: {
            Vec3 r = restRotation_;
            // The remainder keeps the added angle under one turn: 90 degrees per second after 5 s
            // is 450, applied as 90.
            r.z += std::fmod(amount * t, 360.0f);
            o.setLocalRotation(r);
            break;
        }
        case Clip::Frames: {
            Image* img = image();
            if (!img) break;
            // The test reads time_ because t is already 0 during the delay, which would show frame
            // 0 instead of the rest image.
            if (frames.empty() || time_ < delay) {
                *img = restImage_;
                break;
            }
            // At 8 fps with 3 frames, t = 0.5 gives 4 % 3 = frame 1. A negative fps counts as 0
            // and holds frame 0.
            const auto i = std::size_t(std::floor(t * std::max(fps, 0.0f))) % frames.size();
            if (!(*img == frames[i])) *img = frames[i];
            break;
        }
    }
}

}  // namespace hs
