// SPDX-License-Identifier: MIT
#include "platform/automation/Monkey.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/HouseAds.h"
#include "platform/automation/Guide.h"
#include "platform/automation/ScriptHost.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/TriggerArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace hs {

namespace {
// Turns random draws or a scene's next move into a queue of steps, each holding the input events
// of one frame. frame() asks plan() for an action when the queue is empty, posts the front step
// and then runs the host, so that this frame sees the input. A finger that goes down gets its lift
// queued in the same action, except in the small child's rub, which stays down from plan to plan
// through scrub_. plan() must leave at least one step, since frame() reads the front without a
// test. The random choices share rng_, so one extra draw shifts all later ones.
std::string pointText(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
}
}  // namespace

Monkey::Monkey(ScriptHost& host, unsigned seed, bool guided, Child child)
    : host_(host), rng_(seed), guided_(guided || child != Child::None), child_(child) {}

// Both ends are included, and `lo` must not exceed `hi`. The standard fixes the engine's numbers
// but not the distribution's, so a seed replays the same run only with the same standard library.
int Monkey::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

float Monkey::uniformF(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

// With p at 0.15 about 15 draws in a hundred succeed. Each call uses up random numbers, so a call
// skipped behind && changes what follows.
bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

void Monkey::note(const std::string& text) {
    ++actions_;
    if (onAction) onAction(text);
}

void Monkey::frame() {
    // A new action is planned only when the last one is used up. A step may be empty: then the
    // frame runs with no new input.
    if (steps_.empty()) plan();
    Input& input = host_.world().input();
    for (const Event& e : steps_.front()) {
        ++events_;
        if (onEvent) onEvent(e);
        switch (e.kind) {
            case Event::Kind::Down:
                input.pointerDown(e.finger, e.px);
                break;
            case Event::Kind::Move:
                input.pointerMove(e.finger, e.px);
                break;
            case Event::Kind::Up:
                input.pointerUp(e.finger, e.px);
                break;
            case Event::Kind::Back:
                input.backPressed();
                input.backReleased();
                break;
        }
    }
    steps_.pop_front();
    host_.frame();
    ++frames_;
}

void Monkey::plan() {
    const bool gate = host_.world().services().gate && host_.world().services().gate->showing();
    // A scrub under way has its finger down, so it comes before everything else, even the parental
    // gate; planScrubbing() is what lifts it.
    if (scrub_.on) {
        planScrubbing();
        return;
    }
    // With the gate up, a child plays the plain random actions below; otherwise this branch always
    // returns.
    if (child_ != Child::None && !gate) {
        if (!planChild()) planWait(10);  // the level moves by itself: wait and look again
        return;
    }
    // Out of a hundred: the back key is rare, except to leave the parental gate.
    const int back = gate ? 15 : 2;
    // The tests run left to right, so the draw is made only in guided play without a gate. When
    // planGuided() returns false it has queued nothing, and the plain roll below takes over.
    if (guided_ && !gate && chance(kGuidedShare) && planGuided()) return;
    // The bounds are running totals: with `back` at 2, a hundred rolls give about 2 back keys, 43
    // taps, 15 drags, 15 rubs, 10 touches of several fingers and 15 waits. With the gate up,
    // `back` takes 15 and taps shrink to 30.
    const int roll = uniform(0, 99);
    if (roll < back) {
        note("back");
        steps_.push_back({{Event::Kind::Back, 0, {}}});
        planWait(uniform(1, 10));
    } else if (roll < 45) {
        planTap();
    } else if (roll < 60) {
        planDrag();
    } else if (roll < 75) {
        planRub();
    } else if (roll < 85) {
        planFingers(uniform(2, 3));
    } else {
        const int n = uniform(1, 30);
        note("wait " + std::to_string(n));
        planWait(n);
    }
}

// Each false return comes before the first step is queued, so the caller can still plan something
// else.
bool Monkey::planGuided() {
    World& world = host_.world();
    Guide* guide = findGuide(world);
    const std::optional<NextMove> move = guide ? guide->nextMove() : std::nullopt;
    if (!move) return false;
    if (auto* ads = dynamic_cast<HouseAds*>(world.services().ads.get());
        ads && ads->drawing() && ads->interstitialShowing())
        return false;  // the plain taps close it
    const PixelRect& view = world.input().view();
    GameObject* object = world.get(move->object);
    // Pixels per world unit, measured by projecting two points one unit apart.
    const float unit = (host_.toScreen({1, 0, 0}) - host_.toScreen({0, 0, 0})).length();
    const auto jitter = [&](float units) {
        return Vec2{uniformF(-units, units), uniformF(-units, units)} * unit;
    };

    if (move->kind == MoveKind::Tap) {
        if (!object) return false;
        const Vec2 p = host_.objectScreen(*object) + jitter(0.12f);
        if (!view.contains(p)) return false;
        note("guided tap " + move->name);
        steps_.push_back({{Event::Kind::Down, 1, p}});
        planWait(uniform(0, 3));
        steps_.push_back({{Event::Kind::Up, 1, p}});
        planWait(uniform(0, 10));
        return true;
    }
    // The tool is taken where it lies (the finger alone starts on the place);
    // the finger then takes the tool's working point to the place, a little off.
    const Vec2 press =
        object ? host_.objectScreen(*object) + jitter(0.08f) : host_.toScreen(move->to);
    if (!view.contains(press)) return false;
    // How far the finger is from the tool's working point. Added to the target, it brings the
    // point, not the finger, onto the place: with the point at (300,200) and the press at
    // (320,260), grip is (20,60), and for a place at (500,400) the finger goes to (520,460),
    // before jitter.
    const Vec2 grip = object ? press - host_.toScreen(host_.workPoint(*object)) : Vec2{};
    // The miss grows with the place but is capped: a half size of 0.4 gives up to 0.14 units on
    // each axis, and anything from 1 up gives 0.35.
    const Vec2 aim = host_.toScreen(move->to) + grip +
                     jitter(std::min(std::max(move->reach.x, move->reach.y), 1.0f) * 0.35f);
    steps_.push_back({{Event::Kind::Down, 1, press}});
    const int approach = uniform(8, 30);
    // Now and then a child lets go on the way.
    const bool early = move->kind == MoveKind::Drag && chance(0.15);
    // The loop still divides by `approach`, so an early release keeps the pace and just stops
    // short: 10 of 20 steps end half way. `approach` is at least 8, which keeps this range valid.
    const int shown = early ? uniform(2, approach - 1) : approach;
    Vec2 last = press;
    for (int i = 1; i <= shown; ++i) {
        last = clampToView(press + (aim - press) * (float(i) / float(approach)));
        steps_.push_back({{Event::Kind::Move, 1, last}});
    }
    const bool wide = move->reach.x > 0.6f || move->reach.y > 0.6f;
    if (move->kind == MoveKind::Rub && wide) {
        // All over a wide place (a layer over the hand), as the hint's
        // strokes go, a little slower or faster; sometimes only briefly.
        const float pace = uniformF(0.6f, 1.3f);
        // One pass takes rubSeconds() * 60 / pace frames. A half height of 2 gives 3.6 s, so 216
        // frames at pace 1 and 360 at pace 0.6; the last factor makes it 0.3 of a pass or one to
        // two passes.
        const int frames =
            int(rubSeconds(move->reach) * 60 / pace * (chance(0.2) ? 0.3f : uniformF(1, 2)));
        for (int i = 1; i <= frames; ++i) {
            const Vec2 d = rubStroke(move->reach, float(i) / 60 * pace);
            // rubStroke() measures y upwards while window pixels run downwards, hence the minus;
            // without it the strokes would begin at the bottom.
            last = clampToView(aim + Vec2{d.x, -d.y} * unit);
            steps_.push_back({{Event::Kind::Move, 1, last}});
        }
    } else if (move->kind == MoveKind::Rub && chance(0.3)) {
        // A small child scrubs on the spot in short strokes.
        planScrub(aim, 0.2f, uniform(40, 200));
        // planScrub() queued at least 40 steps of one event, so both back() calls are valid. The
        // lift must happen where the strokes ended.
        last = steps_.back().back().px;
    } else if (move->kind == MoveKind::Rub) {
        // To and fro across the place, far enough to leave a small target and
        // touch it anew; sometimes only briefly.
        const float reach = std::max(move->reach.x, 0.6f) * unit * uniformF(0.7f, 1.1f);
        const int period = uniform(8, 18);
        const int passes = chance(0.2) ? 1 : uniform(3, 12);
        for (int i = 1; i <= passes * period; ++i) {
            // One swing takes `period` frames: with 12, frame 3 is furthest right, 9 furthest left
            // and 12 back in the middle. Whole swings therefore end at `aim`.
            const float s = std::sin(6.2831853f * float(i) / float(period));
            last = clampToView(aim + Vec2{reach * s, 0});
            steps_.push_back({{Event::Kind::Move, 1, last}});
        }
    } else if (move->kind == MoveKind::Hold) {
        // No lift is queued yet, so these empty steps keep the finger down where the approach left
        // it.
        planWait(uniform(20, 120));
    }
    note(std::string("guided ") + moveName(move->kind) + " " + move->name +
         (early ? " (let go early)" : ""));
    steps_.push_back({{Event::Kind::Up, 1, last}});
    planWait(uniform(0, 10));
    return true;
}

bool Monkey::planChild() {
    World& world = host_.world();
    Guide* guide = findGuide(world);
    const std::optional<NextMove> move = guide ? guide->nextMove() : std::nullopt;
    if (!move) return false;
    if (auto* ads = dynamic_cast<HouseAds*>(world.services().ads.get());
        ads && ads->drawing() && ads->interstitialShowing()) {
        // A full-view ad: its close button, as any child finds it.
        const Vec2 p = Canvas::toScreen(HouseAds::kCloseAt, world.input().view());
        note("child close " + pointText(p));
        steps_.push_back({{Event::Kind::Down, 1, p}});
        steps_.push_back({{Event::Kind::Up, 1, p}});
        planWait(30);
        return true;
    }
    constexpr float kFps = 60;
    if (child_ == Child::Literal) {
        // A tap and a drag ignore `work`. At 60 frames a second a drag gives 62 points (the press,
        // 60 of carrying, 1 at the place) and a hold 121.
        const float work = move->kind == MoveKind::Hold ? 1.0f : rubSeconds(move->reach);
        const std::vector<Vec3> path = followPath(*move, 1.0f, work, kFps);
        note(std::string("child ") + moveName(move->kind) + " " + move->name);
        steps_.push_back({{Event::Kind::Down, 1, host_.toScreen(path.front())}});
        for (std::size_t i = 1; i < path.size(); ++i)
            steps_.push_back({{Event::Kind::Move, 1, host_.toScreen(path[i])}});
        steps_.push_back({{Event::Kind::Up, 1, host_.toScreen(path.back())}});
        planWait(30);
        return true;
    }
    // The small child: where the hint's finger pressed, a little off.
    const auto off = [&](float units) {
        return Vec3{uniformF(-units, units), uniformF(-units, units), 0};
    };
    const Vec2 press = clampToView(host_.toScreen(move->press + off(0.05f)));
    steps_.push_back({{Event::Kind::Down, 1, press}});
    bool early = false;
    Vec2 last = press;
    if (move->kind != MoveKind::Tap) {
        const Vec2 aim = host_.toScreen(move->release + off(0.1f));
        const int carry = uniform(30, 70);
        early = move->kind == MoveKind::Drag && chance(0.15);
        const int carried = early ? uniform(5, carry - 1) : carry;
        for (int i = 1; i <= carried; ++i) {
            last = clampToView(press + (aim - press) * (float(i) / float(carry)));
            steps_.push_back({{Event::Kind::Move, 1, last}});
        }
        // This branch returns with the finger still down and no lift queued: scrub_ hands it to
        // planScrubbing() with 480 to 1080 frames of patience, which asks the guide again as the
        // rub goes on.
        if (!early && move->kind == MoveKind::Rub) {
            // It keeps scrubbing while there is dirt to scrub, following the
            // arrows from one spot to the next, until it has had enough.
            scrub_ = {true, move->object, move->step, uniform(8, 18) * 60, 0, last};
            note(std::string("child rub ") + move->name);
            return true;
        }
        if (!early && move->kind == MoveKind::Hold) planWait(uniform(60, 180));
    } else {
        planWait(uniform(2, 6));
    }
    note(std::string("child ") + moveName(move->kind) + " " + move->name +
         (early ? " (let go early)" : ""));
    steps_.push_back({{Event::Kind::Up, 1, last}});
    planWait(uniform(120, 360));
    return true;
}

// Half a second more of the small child's scrubbing, where the next move's
// place is now (the next target, or along a wide place), while the next move
// is still this rub and the child's patience lasts; else it lets go.
void Monkey::planScrubbing() {
    World& world = host_.world();
    Guide* guide = findGuide(world);
    const std::optional<NextMove> move = guide ? guide->nextMove() : std::nullopt;
    // Both the tool and the row must match. The place isn't compared, since it may change from
    // target to target within the same rub.
    const bool same = move && move->kind == MoveKind::Rub && move->object == scrub_.tool &&
                      move->step == scrub_.step;
    if (!same || scrub_.frames <= 0) {
        scrub_.on = false;
        steps_.push_back({{Event::Kind::Up, 1, scrub_.last}});
        planWait(uniform(120, 360));
        return;
    }
    const float unit = (host_.toScreen({1, 0, 0}) - host_.toScreen({0, 0, 0})).length();
    Vec2 spot = host_.toScreen(move->release);
    if (move->reach.x > 0.6f || move->reach.y > 0.6f) {
        // Over a wide place the spot wanders slowly down the hint's strokes.
        const Vec2 d = rubStroke(move->reach, float(scrub_.elapsed) / 60 * 0.7f);
        spot = spot + Vec2{d.x, -d.y} * unit;
    }
    // The guide is asked once per round, so the finger may go on for up to 30 frames after the
    // move has changed.
    constexpr int kChunk = 30;
    for (int i = 1; i <= kChunk; ++i) {
        // Short strokes, about two a second, drifting over to the spot.
        const Vec2 centre = scrub_.last + (spot - scrub_.last) * std::min(1.0f, float(i) / 10);
        // Counting from `elapsed` carries the swing on from round to round; with `i` alone it
        // would jump, since 30 frames are not a whole number of 28-frame swings.
        const float s = std::sin(6.2831853f * float(scrub_.elapsed + i) / 28);
        steps_.push_back({{Event::Kind::Move, 1, clampToView(centre + Vec2{0.2f * unit * s, 0})}});
    }
    scrub_.last = spot;
    scrub_.elapsed += kChunk;
    scrub_.frames -= kChunk;
}

// Short strokes either way of `at` (window pixels), about two a second.
void Monkey::planScrub(Vec2 at, float stroke, int frames) {
    const float unit = (host_.toScreen({1, 0, 0}) - host_.toScreen({0, 0, 0})).length();
    const float period = uniformF(22, 34);
    for (int i = 1; i <= frames; ++i) {
        const float s = std::sin(6.2831853f * float(i) / period);
        steps_.push_back({{Event::Kind::Move, 1, clampToView(at + Vec2{stroke * unit * s, 0})}});
    }
}

// Adds frames without input: a finger that is down stays down. Zero adds nothing.
void Monkey::planWait(int frames) {
    for (int i = 0; i < frames; ++i) steps_.emplace_back();
}

void Monkey::planTap() {
    std::string what;
    const Vec2 p = pressPoint(what);
    note("tap " + pointText(p) + what);
    steps_.push_back({{Event::Kind::Down, 1, p}});
    planWait(uniform(0, 3));
    steps_.push_back({{Event::Kind::Up, 1, p}});
    planWait(uniform(0, 5));
}

void Monkey::planDrag() {
    std::string what, whatTo;
    const Vec2 from = pressPoint(what);
    const Vec2 to = destination(whatTo);
    const int n = uniform(5, 40);
    note("drag " + pointText(from) + what + " to " + pointText(to) + whatTo + " in " +
         std::to_string(n));
    steps_.push_back({{Event::Kind::Down, 1, from}});
    for (int i = 1; i <= n; ++i)
        steps_.push_back({{Event::Kind::Move, 1, from + (to - from) * (float(i) / float(n))}});
    steps_.push_back({{Event::Kind::Up, 1, to}});
}

void Monkey::planRub() {
    // A tool is taken (or any point), brought onto something and rubbed there.
    std::string what, whatOn;
    const Vec2 from = pressPoint(what);
    const Vec2 centre = destination(whatOn);
    const int approach = uniform(1, 15);
    const float reach = uniformF(15, 90);
    // Half a turn is enough, since the strokes go both ways along the line. With angle 0 and reach
    // 60 they run from 60 pixels left of the centre to 60 right.
    const float angle = uniformF(0, 3.14159265f);
    const Vec2 dir{std::cos(angle) * reach, std::sin(angle) * reach};
    const int period = uniform(6, 16);
    const int passes = uniform(2, 8);
    note("rub " + pointText(from) + what + " on " + pointText(centre) + whatOn + " reach " +
         std::to_string(int(reach)) + " x" + std::to_string(passes));
    steps_.push_back({{Event::Kind::Down, 1, from}});
    for (int i = 1; i <= approach; ++i)
        steps_.push_back(
            {{Event::Kind::Move, 1, from + (centre - from) * (float(i) / float(approach))}});
    Vec2 last = centre;
    for (int i = 1; i <= passes * period; ++i) {
        const float s = std::sin(6.2831853f * float(i) / float(period));
        last = clampToView(centre + dir * s);
        steps_.push_back({{Event::Kind::Move, 1, last}});
    }
    steps_.push_back({{Event::Kind::Up, 1, last}});
}

void Monkey::planFingers(int count) {
    const auto n = std::size_t(count);
    std::vector<Vec2> at(n), step(n);
    std::string text = std::to_string(count) + " fingers";
    for (int f = 0; f < count; ++f) {
        std::string what;
        at[f] = f == 0 ? pressPoint(what) : anywhere();
        step[f] = {uniformF(-12, 12), uniformF(-12, 12)};
        text += " " + pointText(at[f]) + what;
    }
    note(text);
    // The fingers land one frame after the other, as a hand does.
    for (int f = 0; f < count; ++f) steps_.push_back({{Event::Kind::Down, f + 1, at[f]}});
    const int moves = uniform(3, 30);
    for (int i = 0; i < moves; ++i) {
        Step s;
        for (int f = 0; f < count; ++f) {
            at[f] = clampToView(at[f] + step[f]);
            s.push_back({Event::Kind::Move, f + 1, at[f]});
        }
        steps_.push_back(std::move(s));
    }
    // They let go in a random order, the last ones together.
    std::vector<int> order(n);
    for (int f = 0; f < count; ++f) order[f] = f;
    std::shuffle(order.begin(), order.end(), rng_);
    Step last;
    for (int k = 0; k < count; ++k) {
        const int f = order[k];
        // With the order 2, 0, 1, finger 3 lifts first, and fingers 1 and 2 lift together one
        // frame later.
        if (k == 0) {
            steps_.push_back({{Event::Kind::Up, f + 1, at[f]}});
        } else {
            last.push_back({Event::Kind::Up, f + 1, at[f]});
        }
    }
    steps_.push_back(std::move(last));
}

std::vector<GameObject*> Monkey::touchable() const {
    std::vector<GameObject*> out;
    for (Component* c : host_.world().components()) {
        if (!c->activeAndEnabled()) continue;
        const bool button =
            &c->type() == &Button::type() && static_cast<Button*>(c)->isInteractable();
        if (button || &c->type() == &TouchArea::type()) {
            GameObject* o = &c->gameObject();
            // Components of one object that follow each other count once, so that they don't make
            // it a likelier pick.
            if (out.empty() || out.back() != o) out.push_back(o);
        }
    }
    return out;
}

// `what` is written only when the press is aimed, so callers pass it in empty. Without a usable
// target the press goes to anywhere().
Vec2 Monkey::pressPoint(std::string& what) {
    World& world = host_.world();
    if (!chance(kTargetBias)) return anywhere();
    const PixelRect& view = world.input().view();
    if (auto* ads = dynamic_cast<HouseAds*>(world.services().ads.get());
        ads && ads->drawing() && ads->interstitialShowing()) {
        what = " (close)";
        return Canvas::toScreen(HouseAds::kCloseAt, view);
    }
    const auto objects = touchable();
    if (objects.empty()) return anywhere();
    // uniform() includes its upper end, hence the - 1; the test above keeps an empty list out.
    GameObject* o = objects[std::size_t(uniform(0, int(objects.size()) - 1))];
    const Vec2 p = host_.objectScreen(*o) + Vec2{uniformF(-6, 6), uniformF(-6, 6)};
    // An object off screen (or in the bars) gets a press somewhere else.
    if (!view.contains(p)) return anywhere();
    what = " (" + o->name() + ")";
    return p;
}

Vec2 Monkey::destination(std::string& what) {
    if (!chance(0.5)) return anywhere();
    // Where tools do their work: the trigger areas (a nail, a germ, a spot of dirt).
    std::vector<GameObject*> areas;
    for (Component* c : host_.world().components())
        if (&c->type() == &TriggerArea::type() && c->activeAndEnabled()) {
            GameObject* o = &c->gameObject();
            if (areas.empty() || areas.back() != o) areas.push_back(o);
        }
    if (areas.empty()) return pressPoint(what);
    GameObject* o = areas[std::size_t(uniform(0, int(areas.size()) - 1))];
    const Vec2 p = host_.objectScreen(*o) + Vec2{uniformF(-6, 6), uniformF(-6, 6)};
    if (!host_.world().input().view().contains(p)) return anywhere();
    what = " (" + o->name() + ")";
    return p;
}

Vec2 Monkey::anywhere() {
    const PixelRect& v = host_.world().input().view();
    return clampToView({uniformF(v.x, v.x + v.w), uniformF(v.y, v.y + v.h)});
}

Vec2 Monkey::clampToView(Vec2 px) const {
    const PixelRect& v = host_.world().input().view();
    // The last pixel inside is one short of the far edge: a view that starts at 0 and is 1280 wide
    // allows 0 to 1279. std::clamp needs a view at least one pixel wide and high.
    return {std::clamp(px.x, v.x, v.x + v.w - 1), std::clamp(px.y, v.y, v.y + v.h - 1)};
}

}  // namespace hs
