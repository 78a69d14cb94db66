// SPDX-License-Identifier: MIT
#include "shell/Level.h"

#include <algorithm>

#include "platform/ads/Ads.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"
#include "shell/ToolButton.h"

namespace shell {

namespace {
// Carries out what a level's steps ask for: tools fly in and out, pulse and become draggable,
// sounds play for a set time, and buttons switch state. The rows go to the runner, which start()
// sets going once the aspect is set. Actions that take time accept a `then` callback that carries
// control onward. Running sounds and pulses are listed by object id, at most one entry per object,
// and update() ends the sounds whose time is up.
constexpr float kFlight = 0.5f;  // seconds a tool takes to fly in or away
constexpr float kBeat = 0.5f;    // seconds of one pulse
}  // namespace

Level::Level(int number, std::span<const Row> rows, LevelRunner::Order order,
             std::span<const LevelRunner::View> views)
    : runner_(*this, number, rows, order, views) {}

// Levels are found by base class through dynamic_cast, so any derived level matches; the first
// enabled one wins, and without one the result is nullptr.
Level* Level::in(hs::World& world) {
    for (hs::Component* c : world.components())
        if (c->activeAndEnabled())
            if (auto* level = dynamic_cast<Level*>(c)) return level;
    return nullptr;
}

void Level::awake() {
    // Every index the hand choice can store has an image; anything else is a
    // fault of the scene data and leaves the scene's own hand image.
    setImage(hand.get(), entry(hands, session(world()).hand));
}

void Level::start() {
    setAspect(world());
    runner_.start();
}

void Level::update(float dt) {
    world().services().device.forceLandscapeLeft();
    std::erase_if(sounding_, [&](Sounding& s) {
        s.left -= dt;
        if (s.left > 0) return false;
        stopSound(world().get(s.object));
        return true;
    });
}

void Level::sound(std::string_view name, float seconds) {
    hs::GameObject* object = world().find(name);
    auto* source = object ? object->get<hs::AudioSource>() : nullptr;
    if (!source) return;
    auto it = std::find_if(sounding_.begin(), sounding_.end(),
                           [&](const Sounding& s) { return s.object == object->id(); });
    // A sound still running is extended, not restarted or added up: with 0.5 s left, a request for
    // 2 s leaves 2, and one for 0.2 s leaves 0.5.
    if (it != sounding_.end()) {
        it->left = std::max(it->left, seconds);
        return;
    }
    sounding_.push_back({object->id(), seconds});
    source->play();
}

void Level::bringIn(hs::GameObject& tool, hs::Vec3 to, float size, Then then) {
    const hs::ObjectId id = tool.id();
    // The callback keeps the id, not the reference, because the tool may be gone when the flight
    // ends; `then` runs even so.
    world().tweens().move(tool, to, kFlight).onComplete(*this, [this, id, size, then] {
        if (hs::GameObject* t = world().get(id)) offer(*t, size);
        then();
    });
}

void Level::offer(hs::GameObject& object, float size) {
    pulse(object, size);
    attachDrag(object);
}

void Level::sendAway(hs::GameObject& tool, hs::Vec3 to, bool wait, Then then) {
    hs::TweenRef flight = world().tweens().move(tool, to, kFlight);
    // Without waiting, `then` runs at once, while the tool is still flying.
    if (!wait) {
        then();
        return;
    }
    flight.onComplete(*this, std::move(then));
}

void Level::pulse(hs::GameObject& object, float size) {
    // Ends an earlier pulse first, which restores its resting scale. Otherwise a scale caught
    // mid-beat, say 1.1 for a tool resting at 1, would be recorded as `rest`.
    stopPulse(object);
    const hs::Vec3 rest = object.localScale();
    hs::TweenRef beat = world().tweens().scaleTo(object, {size, size, rest.z}, kBeat).loops(-1);
    pulses_.push_back({object.id(), beat, rest});
}

void Level::stopPulse(hs::GameObject& object) {
    auto it = std::find_if(pulses_.begin(), pulses_.end(),
                           [&](const Pulse& p) { return p.object == object.id(); });
    if (it == pulses_.end()) return;
    // Killed before the scale is reset, so the tween cannot write over the restored value.
    it->tween.kill();
    object.setLocalScale(it->rest);
    pulses_.erase(it);
}

void Level::letGo(hs::GameObject& object) {
    removeDrag(&object);
    stopPulse(object);
}

void Level::whenAdClosed(Then then) {
    const hs::Ads* ads = world().services().ads.get();
    // With no ad service or no ad showing, `then` runs immediately, inside this call.
    if (!ads || !ads->interstitialShowing()) return then();
    // Looked at again a few times a second: closing an ad takes a child longer.
    world().scheduler().after(*this, 0.1f, [this, then] { whenAdClosed(then); });
}

void Level::markUsed(std::string_view button) {
    if (hs::GameObject* b = world().find(button))
        if (auto* look = b->get<ToolButton>()) look->markUsed();
}

void Level::switchOn(std::string_view button, bool on) {
    hs::GameObject* b = world().find(button);
    enableButton(b, on);
    setButton(b, on);
    setAnimator(b, on);
}

}  // namespace shell
