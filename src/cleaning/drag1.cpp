// SPDX-License-Identifier: MIT
#include "cleaning/drag1.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cleaning/scene1.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;
using hs::Vec3;

namespace {

// The digit must stay the sixth character of these names: the press handler cuts it out with
// substr(5) to find the matching lid.
bool isBottle(std::string_view n) {
    return n == "botle1" || n == "botle2" || n == "botle3" || n == "botle4";
}
bool isSandbox(std::string_view n) {
    return n == "sandbox1" || n == "sandbox2";
}

/// The five hint arrows of a nail tool: "Arrow" followed by first..first+4.
int arrowsOf(std::string_view n) {
    // Zero means "not a nail tool"; the press and release handlers rely on that by testing the
    // result directly in an if. "NailCutter" gives 21, so its arrows are "Arrow21" to "Arrow25".
    if (n == "PolishRemover") return 11;
    if (n == "NailCutter") return 21;
    if (n == "NailShiner") return 31;
    return 0;
}

// Sets all five arrows to white with alpha a; a press passes 1 to show them and a release passes 0
// to hide them.
void tintArrows(hs::World& w, int first, float a) {
    for (int i = first; i < first + 5; ++i) shell::tintWhite(w.find("Arrow" + std::to_string(i)), a);
}

// Children 0 to 3 get first4 and any later child gets fifth. A held "bowlFlower" at 65 puts them
// at 66 and 67; at rest on 10 they are at 11 and 13.
void childOrders(GameObject& o, int first4, int fifth) {
    for (std::size_t i = 0; i < o.childCount(); ++i) shell::setOrder(o.child(i), i < 4 ? first4 : fifth);
}

}  // namespace

// The comparisons are strict, so a point exactly on a border counts as outside; z plays no part.
bool drag1::inWashingArea(Vec3 p) {
    return -1.05f < p.x && p.x < 1.44f && -2.16f < p.y && p.y < 0.9f;
}

bool drag1::inMixingArea(Vec3 p) {
    return -1.46f < p.x && p.x < 1.23f && -2.89f < p.y && p.y < -0.99f;
}

// Holds the spoon on a strip 0.81 wide and only 0.02 high. The strip lies wholly inside the mixing
// area, so the spoon stirs wherever the finger is.
Vec3 drag1::clampSpoon(Vec3 p) {
    return Vec3{std::clamp(p.x, 0.15f, 0.96f), std::clamp(p.y, -1.72f, -1.7f), 0};
}

// --- press ------------------------------------------------------------------------------

// Freezes the idle pulse, lifts the object above everything and clicks.
void drag1::pickUp(int order) {
    GameObject& o = gameObject();
    // The tweens are only paused here, because a running one would work against the finger;
    // putBack restarts them on release, and finish kills them on completion.
    world().tweens().pauseAll(o.id());
    shell::setOrder(&o, order);
    const std::string& n = o.name();
    // Children drawn above their parent have to be raised with it, or the lifted parent would
    // cover them.
    if (isSandbox(n)) shell::setOrder(o.child(1), order + 1);
    if (n == "bowlFlower") childOrders(o, order + 1, order + 2);
    if (n == "Shower") shell::playSound(world().find("spray"));
    if (n == "Spoon") shell::setAnimator(world().find("Layer2"), true);
    shell::playSound(world().find("Click"));
}

void drag1::hintAt(const char* target, float lift) {
    // When the target isn't found, the marker keeps its last position.
    if (GameObject* t = world().find(target)) hintAt(t->position(), lift);
}

void drag1::hintAt(Vec3 target, float lift) {
    if (GameObject* marker = world().find("indication"))
        marker->setPosition(Vec3{target.x - 0.1f, target.y + lift, 0});
}

// The lid comes off and flies away to the left; it no longer follows the bottle.
void drag1::lidFlyOff(const char* lid) {
    GameObject* l = world().find(lid);
    if (!l) return;
    l->setParent(world().find("Scene1"), true);
    // The turn is relative while the flight's goal is fixed, so pressing the bottle again turns
    // the lid further but sends it to the same place.
    world().tweens().rotateBy(*l, Vec3{0, 0, 45}, 0.2f);
    world().tweens().move(*l, Vec3{-6, 0, 0}, 1.5f);
}

void drag1::onPointerDown(const hs::PointerEvent& e) {
    GameObject& o = gameObject();
    grab(e);
    const std::string n = o.name();
    hs::World& w = world();
    GameObject* arrow = w.find("Arrow1");

    if (n == "NailDustBrush" || n == "HandDustBrush" || n == "BrushForHairRemove") {
        pickUp(60);
        // All three brushes point at the same dust object and differ only in how far above it the
        // marker sits.
        hintAt("dustOnNail1", n == "NailDustBrush" ? 0.6f : n == "HandDustBrush" ? 0.5f : 0.0f);
        shell::show(arrow);
    } else if (const int first = arrowsOf(n)) {
        pickUp(60);
        tintArrows(w, first, 1);
    } else if (n == "Shower") {
        if (GameObject* water = o.child(0)) shell::playEffect(water);
        pickUp(60);
        hintAt(kWashingCentre, 0.3f);
        shell::show(arrow);
    } else if (n == "Towel") {
        pickUp(60);
        hintAt(kWashingCentre, 0.3f);
        shell::show(arrow);
    } else if (isBottle(n)) {
        pickUp(60);
        // Bottles 1 and 2 belong to the first bowl, 3 and 4 to the second.
        hintAt(n == "botle1" || n == "botle2" ? "bowlmini1" : "bowlmini2", 1);
        // For "botle3", substr(5) leaves "3", which gives "lid3".
        lidFlyOff(("lid" + n.substr(5)).c_str());
        shell::show(arrow);
    } else if (isSandbox(n) || n == "bowlFlower" || n == "Spoon") {
        pickUp(65);
        hintAt(n == "bowlFlower" ? "bowlmini2" : "bowlmini1", 1);
        shell::show(arrow);
    } else if (n == "remover") {
        pickUp(65);
        hintAt("PolishRemover", 1);
        shell::show(arrow);
    } else if (n == "SoapBottle") {
        pickUp(65);
        hintAt("drop", 0.6f);
        shell::show(arrow);
    }
    // Reached for every object, including one whose name matches no branch and which is simply
    // moved.
    notifyDown();
}

// --- drag -------------------------------------------------------------------------------

void drag1::onPointerDrag(const hs::PointerEvent& e) {
    GameObject& o = gameObject();
    const Vec3 p = fingerPoint(e) + offset;
    const std::string n = o.name();
    o.setPosition(n == "Spoon" ? clampSpoon(p) : Vec3{p.x, p.y, 0});
    // Read back after the move, so the area tests below see the spoon's clamped position and not
    // the finger's.
    const Vec3 at = o.position();
    hs::World& w = world();
    scene1* lvl = shell::controllerOn<scene1>(w, "Scene1");
    GameObject* drops = w.find("Alldrops");
    // The first drop's alpha stands for all of them; the shower and the towel both measure their
    // progress by it.
    GameObject* firstDrop = drops ? drops->child(0) : nullptr;

    if (n == "HandDustBrush" || n == "BrushForHairRemove") {
        w.log("teyr");
        if (lvl && lvl->PassButton) lvl->PassButton->setActive(true);
    } else if (n == "Shower") {
        // Without p1 the shower still moves, but it neither wets the hand nor brings up the done
        // button.
        if (shell::GameManager::Instance().p1 && inWashingArea(at)) {
            if (shell::alphaOf(firstDrop) < 1) {
                // Progress counts drag events, not time: from 0 the drops need about 100 events to
                // reach 1, while the hairs lose 0.05 each time and are gone after about 20.
                const float a = shell::alphaOf(firstDrop) + 0.01f;
                for (GameObject* d : drops->children()) shell::tintWhite(d, a);
                GameObject* hairs = w.find("Hairs");
                shell::tintWhite(hairs, shell::alphaOf(hairs) - 0.05f);
            }
            // Outside the alpha test, so the button appears with the first drag inside the area
            // and doesn't wait for the drops to be full.
            if (lvl && lvl->PassButton) lvl->PassButton->setActive(true);
        }
    } else if (n == "Towel") {
        if (inWashingArea(at)) {
            // Drying runs the shower's steps backwards; the first drag that finds the alpha at 0
            // or below completes the step.
            if (shell::alphaOf(firstDrop) > 0) {
                const float a = shell::alphaOf(firstDrop) - 0.01f;
                for (GameObject* d : drops->children()) shell::tintWhite(d, a);
            } else {
                towelCompletion();
            }
        }
    } else if (isBottle(n) || isSandbox(n) || n == "bowlFlower") {
        // The object locks in during the drag, as soon as its position enters the area; no release
        // is needed.
        if (inMixingArea(at)) lockIn();
    } else if (n == "Spoon") {
        if (inMixingArea(at)) {
            // Replaces the held order of 65 while stirring; release and completion both set 15
            // again.
            shell::setOrder(&o, 2);
            GameObject* before = w.find("Layer1");
            GameObject* after = w.find("Layer2");
            // A cross-fade: "Layer1" loses what "Layer2" gains, but only the alpha of "Layer2"
            // decides when the stirring is finished.
            if (shell::alphaOf(after) < 1) {
                shell::tintWhite(before, shell::alphaOf(before) - 0.01f);
                shell::tintWhite(after, shell::alphaOf(after) + 0.01f);
            } else {
                spoonCompletion();
            }
        }
    }
    notifyMove();
}

// Steps 1 to 3 of a lock-in: the object leaves the player's hand for good.
void drag1::finish() {
    GameObject& o = gameObject();
    // This must run before the level's method is called, since killAll would also end any tween
    // that method had started on this object.
    shell::hide(world().find("Arrow1"));
    o.remove(*this);
    world().tweens().killAll(o.id());
}

void drag1::lockIn() {
    GameObject& o = gameObject();
    const std::string n = o.name();
    finish();
    // These are the same orders a release gives, replacing the raised ones from the press.
    if (isBottle(n)) shell::setOrder(&o, 15);
    if (isSandbox(n)) {
        shell::setOrder(&o, 15);
        shell::setOrder(o.child(1), 16);
    }
    if (n == "bowlFlower") {
        shell::setOrder(&o, 10);
        childOrders(o, 11, 13);
    }
    scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1");
    if (!lvl) return;
    // Each object has its own continuation in the level, chosen by name; a new lock-in object
    // needs a line here as well as in the press, drag and release branches.
    if (n == "botle1") lvl->botle1rotation();
    if (n == "botle2") lvl->botle2rotation();
    if (n == "botle3") lvl->botle3rotation();
    if (n == "botle4") lvl->botle4rotation();
    if (n == "sandbox1") lvl->sandbox1rotation();
    if (n == "sandbox2") lvl->sandbox2rotation();
    if (n == "bowlFlower") lvl->bowlrotation();
}

void drag1::spoonCompletion() {
    finish();
    shell::setOrder(&gameObject(), 15);
    shell::setAnimator(world().find("Layer2"), false);
    if (scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1")) lvl->AfterDragingSpoon();
}

void drag1::towelCompletion() {
    shell::praise(world());
    finish();
    // A fixed place relative to the parent, unlike a normal release, which returns the object to
    // pos.
    gameObject().setLocalPosition(Vec3{2.8721f, -0.737f, 0});
    shell::setOrder(&gameObject(), 15);
    if (scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1")) lvl->step1();
}

// --- release ----------------------------------------------------------------------------

void drag1::putBack(int order) {
    // Counterpart of the pauseAll in pickUp.
    world().tweens().restartAll(gameObject().id());
    shell::setOrder(&gameObject(), order);
}

void drag1::onPointerUp(const hs::PointerEvent&) {
    // The system cursor is always shown on the desktop; a touch device has none.
    GameObject& o = gameObject();
    // Done before the name is looked at, so every released object returns to pos, even one without
    // a branch below.
    o.setPosition(pos);
    const std::string n = o.name();
    hs::World& w = world();
    GameObject* arrow = w.find("Arrow1");

    if (n == "NailDustBrush" || n == "HandDustBrush" || n == "BrushForHairRemove" || n == "Towel" ||
        n == "remover" || n == "SoapBottle") {
        putBack(25);
        shell::hide(arrow);
    } else if (const int first = arrowsOf(n)) {
        putBack(25);
        tintArrows(w, first, 0);
    } else if (n == "Shower") {
        putBack(25);
        shell::hide(arrow);
        if (GameObject* water = o.child(0)) shell::stopEffect(water);
        shell::stopSound(w.find("spray"));
    } else if (isBottle(n)) {
        putBack(15);
        shell::hide(arrow);
    } else if (isSandbox(n)) {
        putBack(15);
        shell::setOrder(o.child(1), 16);
        shell::hide(arrow);
    } else if (n == "Spoon") {
        // Does putBack's work by hand, and also stops the animator on "Layer2" that the press
        // switched on.
        w.tweens().restartAll(o.id());
        shell::setAnimator(w.find("Layer2"), false);
        shell::setOrder(&o, 15);
        shell::hide(arrow);
    } else if (n == "bowlFlower") {
        putBack(10);
        childOrders(o, 11, 13);
        shell::hide(arrow);
    }
    notifyUp();
}

const hs::ComponentType& drag1::type() {
    // A function-local static, so the type is built once, on the first call, and every later call
    // returns the same object.
    static const hs::ComponentType t = hs::ComponentType::make<drag1>("drag1")
                                           .field("pos", &drag1::pos)
                                           .field("sortOrder", &drag1::sortOrder);
    return t;
}

}  // namespace cleaning
