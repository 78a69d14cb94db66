// SPDX-License-Identifier: MIT
#include "cleaning/colider1.h"

#include <string>

#include "cleaning/drag1.h"
#include "cleaning/scene1.h"
#include "platform/core/GameObject.h"
#include "shell/ObjectHelpers.h"
#include "platform/core/World.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/GameManager.h"

namespace cleaning {

using hs::GameObject;
using hs::Vec3;

namespace {

/// The finished test: a sprite at alpha 0 or more fades a step and is not
/// finished yet; below 0 it is finished.
bool finishedElseFade(hs::Sprite* s) {
    if (!s) return false;
    if (s->color.a >= 0) {
        s->color.a = s->color.a - colider1::kFade;
        return false;
    }
    return true;
}

void disableTrigger(GameObject& o) {
    if (auto* t = o.get<hs::TriggerArea>()) t->setEnabled(false);
}

// The sprite on the target's first child's first child goes.
void clearPiece(GameObject& o) {
    GameObject* c = o.child(0);
    if (hs::Sprite* s = shell::spriteOf(c ? c->child(0) : nullptr)) s->image = hs::Image{};
}

int& count() {
    return shell::GameManager::Instance().count;
}

}  // namespace

void colider1::onContactBegin(GameObject& other) {
    const std::string& own = gameObject().name();
    if (own == "NailDustBrushChild" && other.name() == "dustOnNail1") nailDust(other);
    if (own == "NailCutterChild" && other.tag() == "TagForRoots") cutRoot(other);
    if (own == "NailShinerChild" && other.tag() == "TagForRedRoots") shineSpot(other);
    if (own == "NailPolishRemoverChild" && other.tag() == "TagForPimple") removePolish(other);
    if (own == "remover" && other.name() == "NailPolishRemoverChild") pourRemover();
}

void colider1::onContactStay(GameObject& other) {
    if (gameObject().name() == "SoapBottleChild" && other.name() == "drop") fillSoap(other);
}

// Takes the tool out of the player's hand after the praise and runs the next step.
static void handOver(hs::World& w, const char* tool, void (scene1::*next)()) {
    shell::praise(w);
    shell::removeDrag(w.find(tool));
    if (scene1* lvl = shell::controllerOn<scene1>(w, "Scene1")) (lvl->*next)();
}

void colider1::nailDust(GameObject& dust) {
    if (!finishedElseFade(shell::spriteOf(&dust))) return;
    world().log("elses");
    disableTrigger(dust);
    shell::hide(world().find("Arrow1"));
    handOver(world(), "NailDustBrush", &scene1::NailPolishRemoverBtn);
}

void colider1::cutRoot(GameObject& root) {
    count() = count() + 1;
    clearPiece(root);
    // The cut root falls and is removed at the end of the cutting; its hint
    // arrow stays where it pointed, for the reward star that takes its place then.
    if (GameObject* hint = root.child(0)) hint->setParent(root.parent(), true);
    shell::playSound(world().find("nailcuts"));
    disableTrigger(root);
    if (auto* body = root.get<hs::RigidBody>()) body->gravityScale = 1;
    if (count() > 4) endCutting();
}

void colider1::endCutting() {
    hs::World& w = world();
    count() = 0;
    shell::praise(w);
    GameObject* cutter = w.find("NailCutter");
    // The cutter's box is the area the finger presses: it is leaving.
    if (auto* box = cutter ? cutter->get<hs::TouchArea>() : nullptr) box->setEnabled(false);
    shell::removeDrag(cutter);
    if (scene1* lvl = shell::controllerOn<scene1>(w, "Scene1")) lvl->NailShinerBtnFunc();
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        if (GameObject* piece = w.find("finger" + n)) w.destroy(*piece);
        if (GameObject* arrow = w.find("Arrow2" + n)) {
            if (hs::Sprite* s = shell::spriteOf(arrow)) s->image = Hand;
            arrow->setLocalRotation({0, 0, 0});  // the reward stands upright, whichever way its arrow pointed
        }
    }
}

void colider1::shineSpot(GameObject& spot) {
    if (!finishedElseFade(shell::spriteOf(spot.child(0)))) return;
    world().log("elses");
    disableTrigger(spot);
    clearPiece(spot);
    shell::playEffect(spot.child(1));
    count() = count() + 1;
    if (count() > 4) {
        count() = 0;
        handOver(world(), "NailShiner", &scene1::HandDustRemoverFunc);
    }
}

void colider1::removePolish(GameObject& polish) {
    if (!finishedElseFade(shell::spriteOf(&polish))) return;
    world().log("elses");
    disableTrigger(polish);
    clearPiece(polish);
    count() = count() + 1;
    if (count() > 4) {
        count() = 0;
        handOver(world(), "PolishRemover", &scene1::NailCutterBtnFunc);
    }
}

// The bottle tips over the pad, pours for two seconds, stands up and leaves.
void colider1::pourRemover() {
    GameObject& bottle = gameObject();
    shell::removeDrag(&bottle);
    shell::hide(world().find("Arrow1"));
    auto& tw = world().tweens();
    tw.rotateBy(bottle, Vec3{0, 0, 86.22f}, 1);
    tw.move(bottle, Vec3{2.37f, -1.664f, 0}, 1).onComplete(*this, [this] {
        GameObject& b = gameObject();
        shell::playEffect(b.child(0));
        auto& tw = world().tweens();
        tw.rotateTo(b, Vec3{0, 0, 0}, 0.5f).delay(2);
        tw.move(b, Vec3{6.85f, -0.86f, 0}, 1).delay(2).onComplete(*this, [this] {
            if (scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1")) lvl->PolishRemoverFunc2();
        });
    });
}

void colider1::fillSoap(GameObject& drop) {
    hs::Sprite* s = shell::spriteOf(&drop);
    if (!s) return;
    if (s->color.a <= 1) {
        s->color.a = s->color.a + kFade;
        return;
    }
    // Full. The completion runs once: the bottle keeps touching the full drop
    // for a few more physics steps while it is sent away (issue 5).
    GameObject* bottle = world().find("SoapBottle");
    if (!bottle || !bottle->get<drag1>()) return;
    shell::removeDrag(bottle);
    shell::praise(world());
    if (scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1")) lvl->EndingOfSoapDrop();
}

const hs::ComponentType& colider1::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<colider1>("colider1").field("Hand", &colider1::Hand);
    return t;
}

}  // namespace cleaning
