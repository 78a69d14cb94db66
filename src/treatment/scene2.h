// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace treatment {

/// The treatment level ("Scene2"), one straight road (the table of steps in
/// TreatmentSteps.cpp): tweezers, injection,
/// blade and ice each remove three targets; three needles and then, after the
/// germs, the bandage are dropped on their places; the end button unlocks
/// level 3. Progress is reported to it: CallForButtonAfter by the tools'
/// contact rules, step1 by a placed piece, the rest by buttons and by the
/// delayed calls "step2" and "step3".
class scene2 : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    std::vector<hs::Image> TotalNumberOfHands;  ///< one hand image per hand choice
    hs::ObjectRef Hand;
    hs::ObjectRef Tuser;
    hs::ObjectRef TuserBtn;
    hs::ObjectRef Injection;
    hs::ObjectRef InjectionBtn;
    hs::ObjectRef Blade;
    hs::ObjectRef BladeBtn;
    hs::ObjectRef IceBucket;
    hs::ObjectRef Bandage;
    hs::ObjectRef BandageBtn;
    hs::ObjectRef Ice;
    hs::ObjectRef Bg2;
    hs::ObjectRef Germ1;
    hs::ObjectRef Germ2;
    hs::ObjectRef Germ3;

private:
    bool check = false;  ///< true until the bandage step has been scheduled

public:
    hs::ObjectRef Next;

    static constexpr hs::Vec3 kWorkPoint{3.53f, 0, 0};         ///< a tool or the bandage waits here
    static constexpr hs::Vec3 kAway{6.53f, 0, 0};              ///< off the right edge
    static constexpr hs::Vec3 kBucketPoint{3.39f, -1.05f, 0};  ///< the bucket and each needle
    static constexpr float kSeconds = 0.5f;

    void awake() override;
    void start() override;
    void update(float dt) override;
    /// The next move of the live step of the table (TreatmentSteps.cpp).
    std::optional<hs::NextMove> nextMove() override;

    void CallOfTuser();
    void CallOfInjection();
    void CallOfBlade();
    void CallOfBandage();
    /// A tool has removed its third target.
    void CallForButtonAfter();
    /// The next needle comes in.
    void pinscalling();
    /// A piece has been placed.
    void step1();
    /// The germ step.
    void step2();
    void germkilled1();
    void germkilled2();
    void germkilled3();
    /// The end button: unlocks level 3, back to the level choice.
    void FinalStep();

    bool bandageScheduled() const { return !check; }

private:
    /// The bandage step, run by name 0.5 s after the last germ flag.
    void step3();
    void bringIn(hs::GameObject* tool, hs::GameObject* button, bool pieceDrag);
    void sendAway(hs::GameObject* tool);
    void germkilled(hs::GameObject* germ, bool& flag);
};

/// The idle pulse: an endless scale tween of 0.5 s towards `to`, restarting each time.
void idlePulse(hs::GameObject& object, hs::Vec3 to);

}  // namespace treatment
