// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace shell {

/// The hint hand, for a child who does not know the next move. After
/// `seconds` without a touch and without the scene moving on, it shows the
/// next move of the scene's Guide (a level's table of steps): it taps the live
/// button, carries the tool from its rest to its work area, rubs back and
/// forth over the next target, or holds over the area, and writes one trace
/// line "@hint KIND OBJECT". It goes at the next touch and comes back after the
/// next idle period, and waits while a full-view ad or the parental gate
/// covers the game. It never takes a touch (its image does not block), and
/// its fingertip stays at the edge of what it points at, so the hand never
/// covers it. Sits on the hand's own object, whose UIImage is the pointing hand
/// (its pivot the fingertip).
class IdleHint : public hs::Component {
public:
    static const hs::ComponentType& type();

    float seconds = 4;  ///< idle time before the hint shows

    void start() override;
    void update(float dt) override;
    bool showing() const { return showing_; }
    /// Shows the next move as soon as no finger is down, without the idle
    /// wait (a scene that knows the child is looking: a tap on a locked level).
    void showSoon() { soon_ = true; }

private:
    void show(const hs::NextMove& move);
    void hide();
    void place(float t);

    float idle_ = 0;
    bool soon_ = false;  // show at the next idle frame
    float checkIn_ = 0;  // until the next look at the next move
    float shownFor_ = 0;
    bool showing_ = false;
    std::optional<hs::NextMove> last_;
    hs::Vec3 from_;       // drag: where the tool rests
    hs::Vec3 target_;     // the fingertip's spot at the edge of what it points at
    hs::Vec2 sweep_;      // rub: how far it goes either way
    bool above_ = false;  // points down from above (no room below)
    hs::MoveKind kind_ = hs::MoveKind::Tap;
    hs::ObjectId tapped_;  // the button a tap points at
    float tapGap_ = 0;     // from its centre to the fingertip
};

}  // namespace shell
