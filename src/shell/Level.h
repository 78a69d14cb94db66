// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Refs.h"
#include "platform/tween/TweenRef.h"
#include "shell/LevelRunner.h"
#include "shell/LevelSteps.h"

namespace hs {
class GameObject;
}

namespace shell {

/// The base of the three levels' controllers: its table of steps, played by
/// its LevelRunner from its first frame on, the verbs the rows use (a tool
/// flies in and pulses, is sent away, the praise), and the next move for the
/// idle hint and guided random play. The handlers of the level (drags,
/// contacts, buttons) report a move done with complete(); a controller keeps
/// only what a row cannot say.
class Level : public hs::Component, public hs::Guide {
public:
    /// The level playing in the world, or nullptr (a shell scene).
    static Level* in(hs::World& world);

    std::vector<hs::Image> hands;  ///< one image of the hand per hand choice
    hs::ObjectRef hand;            ///< the hand, shown as the session's choice

    /// The chosen hand.
    void awake() override;
    /// The runner starts: a controller that overrides start calls this last.
    void start() override;
    /// The levels play in landscape.
    void update(float dt) override;

    /// The move of the row whose tool, done button, or (without a tool)
    /// opening button or tray is `name` is done; see LevelRunner::complete.
    bool complete(std::string_view name) { return runner_.complete(name); }
    /// The current row's opening button `button` was tapped.
    bool open(std::string_view button) { return runner_.open(button); }
    LevelRunner& runner() { return runner_; }
    const LevelRunner& runner() const { return runner_; }
    std::optional<hs::NextMove> nextMove() override { return runner_.nextMove(); }

    // --- the verbs ------------------------------------------------------------
    /// The tool flies to `to` in half a second, then pulses towards `pulse`
    /// and can be dragged; then `then`.
    void bringIn(hs::GameObject& tool, hs::Vec3 to, float pulse, Then then);
    /// The object pulses towards `pulse` and can be dragged.
    void offer(hs::GameObject& object, float pulse);
    /// The tool flies to `to` in half a second; `then` once it is there, or
    /// at once when `wait` is false.
    void sendAway(hs::GameObject& tool, hs::Vec3 to, bool wait, Then then);
    /// An endless pulse of half a second towards the scale (size, size) in x
    /// and y; z keeps the object's own scale (a touch area needs its inverse).
    /// A new pulse of the object replaces its old one from its rest scale.
    void pulse(hs::GameObject& object, float size);
    /// The pulse stops and the object is back at its rest scale.
    void stopPulse(hs::GameObject& object);
    /// The object is out of the child's hand: its drag and its pulse go.
    void letGo(hs::GameObject& object);
    /// A tool button (by name) lights up and takes taps, or goes dim.
    void switchOn(std::string_view button, bool on);
    /// `then` once no full-view ad covers the game (at once when none does).
    void whenAdClosed(Then then);
    /// A tool button's step is done: it shows its tick.
    void markUsed(std::string_view button);
    /// Seconds a rub's running sound lasts after the rub's last frame of work.
    static constexpr float kRubSound = 0.2f;
    /// The looping sound on the object `name` ("brushing", "pouring") plays,
    /// and keeps playing for at least `seconds` more: a rub calls this on
    /// each frame it works, a pour once for its length. Then it stops.
    void sound(std::string_view name, float seconds = kRubSound);
    /// Makes the object draggable with the level's own drag, once.
    virtual void attachDrag(hs::GameObject& object) = 0;

protected:
    Level(int number, std::span<const Row> rows,
          LevelRunner::Order order = LevelRunner::Order::Linear,
          std::span<const LevelRunner::View> views = {});

private:
    struct Pulse {
        hs::ObjectId object;
        hs::TweenRef tween;
        hs::Vec3 rest;
    };
    struct Sounding {
        hs::ObjectId object;
        float left;
    };
    LevelRunner runner_;
    std::vector<Pulse> pulses_;
    std::vector<Sounding> sounding_;
};

}  // namespace shell
