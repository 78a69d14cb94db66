// SPDX-License-Identifier: MIT
#include "shell/IdleHint.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/Ads.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

namespace shell {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGap = 0.04f;         // between the fingertip and what it points at
constexpr float kHandHeight = 1.25f;  // the hand below its fingertip, canvas units
constexpr float kCheckEvery = 0.25f;  // seconds between looks at the next move

bool sameMove(const std::optional<hs::NextMove>& a, const std::optional<hs::NextMove>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    // Not where: a button may bob, a tool's target moves on only under the finger.
    return a->kind == b->kind && a->step == b->step && a->name == b->name && a->object == b->object;
}

// Half the size of what a tap points at: its button's area, or its image's.
hs::Vec2 halfSizeOf(const hs::GameObject& o) {
    hs::Vec2 size{0.6f, 0.6f};
    if (const auto* b = o.get<hs::Button>(); b && b->size.x > 0)
        size = b->size;
    else if (const auto* image = o.get<hs::UIImage>(); image && image->size.x > 0)
        size = image->size;
    const hs::Vec3 s = o.lossyScale();
    return {size.x * std::abs(s.x) * 0.5f, size.y * std::abs(s.y) * 0.5f};
}

}  // namespace

const hs::ComponentType& IdleHint::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<IdleHint>("IdleHint").field("seconds", &IdleHint::seconds);
    return t;
}

void IdleHint::start() {
    hide();
}

void IdleHint::update(float dt) {
    const hs::Input& in = world().input();
    // No hint under a full-view ad or the parental gate: they are not play.
    const hs::Services& services = world().services();
    const bool covered = (services.ads && services.ads->interstitialShowing()) ||
                         (services.gate && services.gate->showing());
    if (covered || in.primaryHeld() || in.primaryPressed() || in.touchCount() > 0) {
        idle_ = 0;
        if (showing_) hide();
        return;
    }
    // The next move is looked up a few times a second, not every frame: a
    // level's table is walked by name, and the hint waits seconds anyway.
    checkIn_ -= dt;
    if (checkIn_ <= 0) {
        checkIn_ = kCheckEvery;
        hs::Guide* guide = hs::findGuide(world());
        std::optional<hs::NextMove> next = guide ? guide->nextMove() : std::nullopt;
        const bool movedOn = !sameMove(next, last_);
        last_ = std::move(next);
        if (movedOn) {
            idle_ = 0;
            if (showing_) hide();
        }
    }
    if (!last_) return;
    if (!showing_) {
        idle_ += dt;
        if (idle_ >= seconds || soon_) show(*last_);
        return;
    }
    shownFor_ += dt;
    place(shownFor_);
}

void IdleHint::show(const hs::NextMove& move) {
    showing_ = true;
    soon_ = false;
    shownFor_ = 0;
    world().log(std::string("@hint ") + hs::moveName(move.kind) + " " + move.name);
    hs::Vec2 half = move.reach;
    if (move.kind == hs::MoveKind::Tap)
        if (const hs::GameObject* button = world().get(move.object)) half = halfSizeOf(*button);
    // Below what it points at, pointing up; from above when the hand would
    // leave the view at the bottom. A wide place (a layer over the hand, the
    // washing area) is pointed at in its middle, where the tool works.
    const bool wide = move.kind != hs::MoveKind::Tap && (half.x > 0.6f || half.y > 0.6f);
    if (wide) half = {0, 0};
    above_ = move.to.y - half.y - kGap - kHandHeight < -hs::Canvas::kHalfHeight;
    target_ = {move.to.x, move.to.y + (above_ ? half.y + kGap : -(half.y + kGap)), 0};
    tapped_ = move.kind == hs::MoveKind::Tap ? move.object : hs::ObjectId{};
    tapGap_ = half.y + kGap;
    sweep_ = {std::min(move.reach.x, 0.8f), 0};
    // A tool is carried from its rest first (the finger alone starts there).
    const hs::GameObject* tool =
        move.kind == hs::MoveKind::Tap ? nullptr : world().get(move.object);
    from_ = tool ? tool->position() : target_;
    kind_ = move.kind;
    // From above, the hand is the same hand mirrored top to bottom: its finger
    // points down and it reaches up and to the right.
    gameObject().setLocalScale({1, above_ ? -1.0f : 1.0f, 1});
    if (auto* image = gameObject().get<hs::UIImage>()) image->color.a = 1;
    place(0);
}

void IdleHint::hide() {
    showing_ = false;
    if (auto* image = gameObject().get<hs::UIImage>()) image->color.a = 0;
}

// Where the fingertip is `t` seconds into the hint.
void IdleHint::place(float t) {
    const float away = above_ ? 1.0f : -1.0f;  // away from what it points at
    // A button it taps may bob or wiggle: the fingertip goes with it.
    if (kind_ == hs::MoveKind::Tap)
        if (const hs::GameObject* button = world().get(tapped_))
            target_ = button->position() + hs::Vec3{0, away * tapGap_, 0};
    hs::Vec3 at = target_;
    if (kind_ == hs::MoveKind::Tap) {
        // It bobs towards its button.
        at.y += away * 0.14f * std::abs(std::sin(t * kPi * 1.6f));
        gameObject().setPosition(at);
        return;
    }
    // A second to carry the tool from its rest to the place, then its work
    // there (a drag rests, a rub sweeps to and fro, a hold presses gently),
    // and again.
    const float cycle = std::fmod(t, 2.6f);
    const float k = std::min(cycle, 1.0f);
    at = from_ + (target_ - from_) * (k * k * (3 - 2 * k));
    const float work = std::max(0.0f, cycle - 1.0f);
    if (kind_ == hs::MoveKind::Rub) at.x += sweep_.x * std::sin(work * kPi * 1.4f);
    if (kind_ == hs::MoveKind::Hold) at.y += away * 0.1f * std::abs(std::sin(work * kPi * 0.8f));
    gameObject().setPosition(at);
}

}  // namespace shell
