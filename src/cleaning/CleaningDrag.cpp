// SPDX-License-Identifier: MIT
#include "cleaning/CleaningDrag.h"

#include <algorithm>
#include <string>

#include "cleaning/CleaningLevel.h"
#include "cleaning/CleaningSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;
using hs::Vec3;

namespace {

void tintArrows(hs::World& w, int first, float a) {
    for (int i = first; i < first + 5; ++i)
        shell::tintWhite(w.find("Arrow" + std::to_string(i)), a);
}

void childOrders(GameObject& o, int first4, int fifth) {
    for (std::size_t i = 0; i < o.childCount(); ++i)
        shell::setOrder(o.child(i), i < 4 ? first4 : fifth);
}

// A sand box's sand is drawn just above it; the flower bowl's flowers above
// it, the fifth `fifthGap` above it (2 while held, 3 at rest).
void childrenAbove(GameObject& o, Handling h, int order, int fifthGap) {
    if (h == Handling::Sandbox) shell::setOrder(o.child(1), order + 1);
    if (h == Handling::FlowerBowl) childOrders(o, order + 1, order + fifthGap);
}

CleaningLevel* level(hs::World& w) {
    return shell::controllerOn<CleaningLevel>(w, "Scene1");
}

}  // namespace

Vec3 CleaningDrag::clampSpoon(Vec3 p) {
    return Vec3{std::clamp(p.x, 0.15f, 0.96f), std::clamp(p.y, -1.72f, -1.7f), 0};
}

// --- press ------------------------------------------------------------------------------

void CleaningDrag::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    if (const DragRule* rule = dragRule(gameObject().name())) pickUp(*rule);
}

// Freezes the idle pulse, lifts the object above everything, clicks, and
// shows where it goes.
void CleaningDrag::pickUp(const DragRule& rule) {
    GameObject& o = gameObject();
    hs::World& w = world();
    if (rule.handling == Handling::Shower) shell::playEffect(o.child(0));
    w.tweens().pauseAll(o.id());
    shell::setOrder(&o, rule.heldOrder);
    childrenAbove(o, rule.handling, rule.heldOrder, 2);
    if (rule.handling == Handling::Shower) shell::playSound(w.find("spray"));
    if (rule.handling == Handling::Spoon) shell::setAnimator(w.find("Layer2"), true);
    shell::playSound(w.find("Click"));
    if (rule.marker) {
        const Marker& m = *rule.marker;
        GameObject* t = m.object.empty() ? nullptr : w.find(m.object);
        const Vec3 at = t ? t->position() : m.point;
        if (GameObject* marker = w.find("indication"))
            marker->setPosition(Vec3{at.x - 0.1f, at.y + m.lift, 0});
    }
    if (rule.handling == Handling::Bottle) lidFlyOff(("lid" + o.name().substr(5)).c_str());
    if (rule.arrows)
        tintArrows(w, rule.arrows, 1);
    else
        shell::show(w.find("Arrow1"));
}

// The lid comes off and flies away to the left; it no longer follows the bottle.
void CleaningDrag::lidFlyOff(const char* lid) {
    GameObject* l = world().find(lid);
    if (!l) return;
    l->setParent(world().find("Scene1"), true);
    world().tweens().rotateBy(*l, Vec3{0, 0, 45}, 0.2f);
    world().tweens().move(*l, Vec3{-6, 0, 0}, 1.5f);
}

// --- drag -------------------------------------------------------------------------------

void CleaningDrag::onPointerDrag(const hs::PointerEvent& e) {
    GameObject& o = gameObject();
    const DragRule* rule = dragRule(o.name());
    const Vec3 p = underFinger(e);
    const Vec3 before = o.position();
    o.setPosition(rule && rule->handling == Handling::Spoon ? clampSpoon(p) : Vec3{p.x, p.y, 0});
    if (!rule) return;
    work(*rule, o.position());
    // A rub over the hand sounds while the finger moves.
    const bool moving = before.x != o.position().x || before.y != o.position().y;
    if (!rule->sound.empty() && moving && inWashingArea(o.position()))
        if (CleaningLevel* lvl = level(world())) lvl->sound(rule->sound);
}

// What dragging changes on the way; every test reads the position just set.
void CleaningDrag::work(const DragRule& rule, Vec3 at) {
    hs::World& w = world();
    GameObject* drops = w.find("Alldrops");
    GameObject* firstDrop = drops ? drops->child(0) : nullptr;
    switch (rule.handling) {
        case Handling::HandBrush:
            w.log("teyr");
            shell::setActive(w.findAny("PassButton"), true);
            break;
        case Handling::Shower: {
            const CleaningLevel* lvl = level(w);
            if (!lvl || !lvl->showerWorks() || !inWashingArea(at)) break;
            if (shell::alphaOf(firstDrop) < 1) {
                const float a = shell::alphaOf(firstDrop) + 0.01f;
                for (GameObject* d : drops->children()) shell::tintWhite(d, a);
                GameObject* hairs = w.find("Hairs");
                shell::tintWhite(hairs, shell::alphaOf(hairs) - 0.05f);
            }
            shell::setActive(w.findAny("PassButton"), true);
            break;
        }
        case Handling::Towel:
            if (!inWashingArea(at)) break;
            if (shell::alphaOf(firstDrop) > 0) {
                const float a = shell::alphaOf(firstDrop) - 0.01f;
                for (GameObject* d : drops->children()) shell::tintWhite(d, a);
            } else {
                dried();
            }
            break;
        case Handling::Bottle:
        case Handling::Sandbox:
        case Handling::FlowerBowl:
            if (inMixingArea(at)) lockIn(rule);
            break;
        case Handling::Spoon: {
            if (!inMixingArea(at)) break;  // always inside, once on its strip
            shell::setOrder(&gameObject(), 2);
            GameObject* before = w.find("Layer1");
            GameObject* after = w.find("Layer2");
            if (shell::alphaOf(after) < 1) {
                shell::tintWhite(before, shell::alphaOf(before) - 0.01f);
                shell::tintWhite(after, shell::alphaOf(after) + 0.01f);
            } else {
                stirred();
            }
            break;
        }
        case Handling::Tool:
            break;
    }
}

// The object rests in the bowl, and its move is done: bottles and sand
// boxes at 15 (the sand at 16), the flower bowl at 10 (its flowers at 11,
// the fifth at 13).
void CleaningDrag::lockIn(const DragRule& rule) {
    GameObject& o = gameObject();
    shell::setOrder(&o, rule.restOrder);
    childrenAbove(o, rule.handling, rule.restOrder, 3);
    if (CleaningLevel* lvl = level(world())) lvl->complete(o.name());
}

void CleaningDrag::stirred() {
    shell::setOrder(&gameObject(), 15);
    shell::setAnimator(world().find("Layer2"), false);
    if (CleaningLevel* lvl = level(world())) lvl->complete(gameObject().name());
}

void CleaningDrag::dried() {
    gameObject().setLocalPosition(Vec3{2.8721f, -0.737f, 0});
    shell::setOrder(&gameObject(), 15);
    if (CleaningLevel* lvl = level(world())) lvl->complete(gameObject().name());
}

// --- release ----------------------------------------------------------------------------

void CleaningDrag::onPointerUp(const hs::PointerEvent&) {
    // (The system cursor is never hidden: nothing to show again.)
    GameObject& o = gameObject();
    o.setPosition(pos);
    if (const DragRule* rule = dragRule(o.name())) putBack(*rule);
}

// Its tweens start again from the beginning (the idle pulse), its orders go
// back to rest, and its hints hide.
void CleaningDrag::putBack(const DragRule& rule) {
    GameObject& o = gameObject();
    hs::World& w = world();
    w.tweens().restartAll(o.id());
    if (rule.handling == Handling::Spoon) shell::setAnimator(w.find("Layer2"), false);
    shell::setOrder(&o, rule.restOrder);
    childrenAbove(o, rule.handling, rule.restOrder, 3);
    if (rule.arrows)
        tintArrows(w, rule.arrows, 0);
    else
        shell::hide(w.find("Arrow1"));
    if (rule.handling == Handling::Shower) {
        shell::stopEffect(o.child(0));
        shell::stopSound(w.find("spray"));
    }
}

const hs::ComponentType& CleaningDrag::type() {
    static const hs::ComponentType t = hs::ComponentType::make<CleaningDrag>("drag1")
                                           .field("pos", &CleaningDrag::pos)
                                           .field("sortOrder", &CleaningDrag::sortOrder);
    return t;
}

}  // namespace cleaning
