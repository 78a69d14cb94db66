// SPDX-License-Identifier: MIT
#include "platform/automation/Monkey.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/HouseAds.h"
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
std::string pointText(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
}
}  // namespace

Monkey::Monkey(ScriptHost& host, unsigned seed) : host_(host), rng_(seed) {}

int Monkey::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

float Monkey::uniformF(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

void Monkey::note(const std::string& text) {
    ++actions_;
    if (onAction) onAction(text);
}

void Monkey::frame() {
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
    // Out of a hundred: the back key is rare, except to leave the parental gate.
    const int back = gate ? 15 : 2;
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
            if (out.empty() || out.back() != o) out.push_back(o);
        }
    }
    return out;
}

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
    return {std::clamp(px.x, v.x, v.x + v.w - 1), std::clamp(px.y, v.y, v.y + v.h - 1)};
}

}  // namespace hs
