// SPDX-License-Identifier: MIT
#include "shell/IdleHint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ads/Ads.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

namespace shell {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGap = 0.04f;         // between the fingertip and what it points at
constexpr float kHandHeight = 1.25f;  // the hand below its fingertip, canvas units
constexpr float kHandWidth = 0.9f;
constexpr float kTipFromLeft = 0.195f;  // the fingertip's place across the hand's width
constexpr float kTipFromTop = 0.0995f;  // and down its height
constexpr float kCheckEvery = 0.25f;    // seconds between looks at the next move
constexpr float kGhostAlpha = 0.75f;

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

struct Box {
    float x0, y0, x1, y1;
    /// The area the two share.
    float overlap(const Box& o) const {
        return std::max(0.0f, std::min(x1, o.x1) - std::max(x0, o.x0)) *
               std::max(0.0f, std::min(y1, o.y1) - std::max(y0, o.y0));
    }
};

Box boxAround(hs::Vec3 c, hs::Vec2 half) {
    return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

std::string pointText(hs::Vec3 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f,%.2f", double(p.x), double(p.y));
    return text;
}

}  // namespace

const hs::ComponentType& IdleHint::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<IdleHint>("IdleHint").field("seconds", &IdleHint::seconds);
    return t;
}

void IdleHint::start() {
    // The ghost of a carried tool: drawn just under the hand, never taking a touch.
    hs::GameObject& ghost = world().create(gameObject().name() + "Tool", gameObject().parent());
    auto& image = ghost.add<hs::UIImage>();
    image.blocks = false;
    image.color = {1, 1, 1, 0};
    if (const auto* hand = gameObject().get<hs::UIImage>()) image.order = hand->order - 1;
    ghost_ = ghost.id();
    hide();
}

hs::GameObject* IdleHint::ghost() const {
    return world().get(ghost_);
}

void IdleHint::showSoon() {
    soon_ = true;
    checkIn_ = 0;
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

// The first way in that leaves the hand in the view and off every other
// button that shows: from below, from above, from the right, from the left
// (a column of tool buttons, a tray at the bottom); else the one that covers
// the least.
IdleHint::Pose IdleHint::tapPose(const hs::GameObject& button, hs::Vec2 half) const {
    const hs::Vec3 c = button.position();
    const float w = kHandWidth, h = kHandHeight;
    const float in = kTipFromTop * h, out = (1 - kTipFromTop) * h;  // along the finger
    const float l = kTipFromLeft * w, r = (1 - kTipFromLeft) * w;   // across it
    struct Way {
        Pose pose;
        Box box;
    };
    const float bx = c.x, by = c.y, gx = half.x + kGap, gy = half.y + kGap;
    const Way ways[] = {
        {Pose::Below, {bx - l, by - gy - out, bx + r, by - gy + in}},
        {Pose::Above, {bx - l, by + gy - in, bx + r, by + gy + out}},
        {Pose::Right, {bx + gx - in, by - l, bx + gx + out, by + r}},
        {Pose::Left, {bx - gx - out, by - r, bx - gx + in, by + l}},
    };
    const Box view{-hs::Canvas::kHalfWidth, -hs::Canvas::kHalfHeight, hs::Canvas::kHalfWidth,
                   hs::Canvas::kHalfHeight};
    Pose best = Pose::Below;
    float least = 1e9f;
    for (const Way& way : ways) {
        const bool inView = way.box.x0 >= view.x0 && way.box.x1 <= view.x1 &&
                            way.box.y0 >= view.y0 && way.box.y1 <= view.y1;
        float covered = inView ? 0 : 100;
        for (hs::Component* comp : world().components()) {
            // Any button that shows, taking taps or not.
            if (&comp->type() != &hs::Button::type() || !comp->gameObject().activeInHierarchy())
                continue;
            const hs::GameObject& other = comp->gameObject();
            if (&other == &button) continue;
            covered += way.box.overlap(boxAround(other.position(), halfSizeOf(other)));
        }
        if (covered <= 0) return way.pose;
        if (covered < least) {
            least = covered;
            best = way.pose;
        }
    }
    return best;
}

void IdleHint::show(const hs::NextMove& move) {
    showing_ = true;
    soon_ = false;
    shownFor_ = 0;
    world().log(std::string("@hint ") + hs::moveName(move.kind) + " " + move.name);
    world().log("@hint-path " + pointText(move.press) + " " + pointText(move.release));
    kind_ = move.kind;
    tapped_ = {};
    const hs::GameObject* tool = nullptr;
    if (move.kind == hs::MoveKind::Tap) {
        const hs::GameObject* button = world().get(move.object);
        const hs::Vec2 half = button ? halfSizeOf(*button) : hs::Vec2{0.3f, 0.3f};
        pose_ = button ? tapPose(*button, half) : Pose::Below;
        tapped_ = move.object;
        tapGap_ = (pose_ == Pose::Right || pose_ == Pose::Left ? half.x : half.y) + kGap;
        target_ = move.to;
        from_ = target_;
    } else {
        // The finger presses where a child holds the tool and carries it so
        // that the tool's working point comes onto the place.
        tool = world().get(move.object);
        from_ = move.press;
        target_ = move.release;
        // It comes from below, as an arm reaches in from the bottom edge (a
        // tool low down is pressed with the hand half out of view), unless
        // its work low on the place would take it out: then from above.
        const float lowest = target_.y - move.reach.y;
        pose_ = lowest - kHandHeight < -hs::Canvas::kHalfHeight ? Pose::Above : Pose::Below;
        reach_ = move.reach;
    }
    // The hand comes from below, pointing up; from above it is the same hand
    // mirrored top to bottom; from the right it is turned to point left, from
    // the left to point right.
    gameObject().setLocalScale({1, pose_ == Pose::Above ? -1.0f : 1.0f, 1});
    const float turn = pose_ == Pose::Right ? 90.0f : pose_ == Pose::Left ? -90.0f : 0.0f;
    gameObject().setLocalRotation({0, 0, turn});
    if (auto* image = gameObject().get<hs::UIImage>()) image->color.a = 1;
    if (hs::GameObject* g = ghost()) {
        auto* image = g->get<hs::UIImage>();
        const auto* sprite = tool ? tool->get<hs::Sprite>() : nullptr;
        if (image && sprite) {
            image->image = sprite->image;
            image->size = sprite->size;
            image->color = {1, 1, 1, kGhostAlpha};
            const hs::Vec3 scale = tool->lossyScale();
            g->setLocalScale({scale.x, scale.y, 1});
            g->setLocalRotation(tool->rotation());
            ghostOffset_ = tool->position() - from_;
        } else if (image) {
            image->color.a = 0;
        }
    }
    place(0);
}

void IdleHint::hide() {
    showing_ = false;
    if (auto* image = gameObject().get<hs::UIImage>()) image->color.a = 0;
    if (hs::GameObject* g = ghost())
        if (auto* image = g->get<hs::UIImage>()) image->color.a = 0;
}

// Where the fingertip is `t` seconds into the hint.
void IdleHint::place(float t) {
    if (kind_ == hs::MoveKind::Tap) {
        // It bobs towards its button, which may bob or wiggle itself.
        const hs::Vec3 away = pose_ == Pose::Right   ? hs::Vec3{1, 0, 0}
                              : pose_ == Pose::Left  ? hs::Vec3{-1, 0, 0}
                              : pose_ == Pose::Above ? hs::Vec3{0, 1, 0}
                                                     : hs::Vec3{0, -1, 0};
        if (const hs::GameObject* button = world().get(tapped_)) target_ = button->position();
        const float bob = 0.14f * std::abs(std::sin(t * kPi * 1.6f));
        gameObject().setPosition(target_ + away * (tapGap_ + bob));
        return;
    }
    // A second to carry the tool from where it rests to the place, then its
    // work there (a drag rests, a rub scrubs to and fro down the place, a
    // hold presses gently), and again.
    const float work = kind_ == hs::MoveKind::Rub ? hs::rubSeconds(reach_) : hs::kRubPassSeconds;
    const float cycle = std::fmod(t, 1.0f + work);
    const float k = std::min(cycle, 1.0f);
    hs::Vec3 at = from_ + (target_ - from_) * (k * k * (3 - 2 * k));
    const float into = std::max(0.0f, cycle - 1.0f);
    if (kind_ == hs::MoveKind::Rub) {
        const hs::Vec2 d = hs::rubStroke(reach_, into);
        at = at + hs::Vec3{d.x, d.y, 0};
    }
    if (kind_ == hs::MoveKind::Hold) at.y -= 0.1f * std::abs(std::sin(into * kPi * 0.8f));
    gameObject().setPosition(at);
    if (hs::GameObject* g = ghost()) g->setPosition(at + ghostOffset_);
}

}  // namespace shell
