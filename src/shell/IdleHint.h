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
/// button, or takes the tool where a child holds it and carries it (a ghost
/// of the tool in its grip) so that the tool's working point comes onto the
/// place, then rubs, holds or lets go there. It writes two trace lines,
/// "@hint KIND OBJECT" and "@hint-path X1,Y1 X2,Y2": where its finger presses
/// and where it goes (world units); a finger that does the same does the move.
/// It goes at the next touch and comes back after the next idle period, and
/// waits while a full-view ad or the parental gate covers the game. It never
/// takes a touch (its images do not block), and for a tap its fingertip stays
/// at the edge of the button, from below, above, the right or the left:
/// the first way that keeps the hand in the view and off the other buttons (a
/// column of tool buttons, a tray). Sits on the hand's own object, whose
/// UIImage is the pointing hand (its pivot the fingertip).
class IdleHint : public hs::Component {
public:
    static const hs::ComponentType& type();

    float seconds = 4;  ///< idle time before the hint shows

    void start() override;
    void update(float dt) override;
    bool showing() const { return showing_; }
    /// Shows the next move as soon as no finger is down, without the idle
    /// wait (a scene that knows the child is looking: a tap on a locked level).
    void showSoon();
    /// The ghost of the tool in the hand's grip (an object of its own).
    hs::GameObject* ghost() const;

private:
    enum class Pose : unsigned char { Below, Above, Right, Left };
    void show(const hs::NextMove& move);
    void hide();
    void place(float t);
    Pose tapPose(const hs::GameObject& button, hs::Vec2 half) const;

    float idle_ = 0;
    bool soon_ = false;  // show at the next idle frame
    float checkIn_ = 0;  // until the next look at the next move
    float shownFor_ = 0;
    bool showing_ = false;
    std::optional<hs::NextMove> last_;
    hs::Vec3 from_;    // where the finger presses
    hs::Vec3 target_;  // where it goes: the fingertip's spot
    hs::Vec2 reach_;   // rub: the place's half size, which its strokes cross
    Pose pose_ = Pose::Below;
    hs::MoveKind kind_ = hs::MoveKind::Tap;
    hs::ObjectId tapped_;  // the button a tap points at
    float tapGap_ = 0;     // from its centre to the fingertip
    hs::ObjectId ghost_;
    hs::Vec3 ghostOffset_;  // from the fingertip to the tool's own position
};

}  // namespace shell
