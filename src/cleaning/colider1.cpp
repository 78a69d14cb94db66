// SPDX-License-Identifier: MIT
#include "cleaning/colider1.h"

#include <string>

#include "cleaning/CleaningSteps.h"
#include "cleaning/drag1.h"
#include "cleaning/scene1.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"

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
    const ContactRule* rule = contactRule(gameObject().name(), other);
    if (!rule) return;
    switch (rule->rule) {
        case Contact::Dust:
            nailDust(*rule, other);
            break;
        case Contact::Root:
            cutRoot(*rule, other);
            break;
        case Contact::Spot:
            shineSpot(*rule, other);
            break;
        case Contact::Polish:
            removePolish(*rule, other);
            break;
        case Contact::Pour:
            pourRemover(*rule);
            break;
        case Contact::Soap:
            break;  // while the contact continues
    }
}

void colider1::onContactStay(GameObject& other) {
    if (const ContactRule* rule = contactRule(gameObject().name(), other);
        rule && rule->rule == Contact::Soap)
        fillSoap(*rule, other);
}

// Takes the rule's tool out of the player's hand after the praise and runs the next step.
void colider1::handOver(const ContactRule& rule) {
    hs::World& w = world();
    shell::praise(w);
    shell::removeDrag(w.find(rule.tool));
    if (scene1* lvl = shell::controllerOn<scene1>(w, "Scene1")) (lvl->*rule.next)();
}

void colider1::nailDust(const ContactRule& rule, GameObject& dust) {
    if (!finishedElseFade(shell::spriteOf(&dust))) return;
    world().log("elses");
    disableTrigger(dust);
    shell::hide(world().find("Arrow1"));
    handOver(rule);
}

void colider1::cutRoot(const ContactRule& rule, GameObject& root) {
    count() = count() + 1;
    clearPiece(root);
    // The cut root falls and is removed at the end of the cutting; its hint
    // arrow stays where it pointed, for the reward star that takes its place then.
    if (GameObject* hint = root.child(0)) hint->setParent(root.parent(), true);
    shell::playSound(world().find("nailcuts"));
    disableTrigger(root);
    if (auto* body = root.get<hs::RigidBody>()) body->gravityScale = 1;
    if (count() > 4) endCutting(rule);
}

void colider1::endCutting(const ContactRule& rule) {
    hs::World& w = world();
    count() = 0;
    shell::praise(w);
    GameObject* cutter = w.find(rule.tool);
    // The cutter's box is the area the finger presses: it is leaving.
    if (auto* box = cutter ? cutter->get<hs::TouchArea>() : nullptr) box->setEnabled(false);
    shell::removeDrag(cutter);
    if (scene1* lvl = shell::controllerOn<scene1>(w, "Scene1")) (lvl->*rule.next)();
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        if (GameObject* piece = w.find("finger" + n)) w.destroy(*piece);
        if (GameObject* arrow = w.find("Arrow2" + n)) {
            if (hs::Sprite* s = shell::spriteOf(arrow)) s->image = Hand;
            arrow->setLocalRotation(
                {0, 0, 0});  // the reward stands upright, whichever way its arrow pointed
        }
    }
}

void colider1::shineSpot(const ContactRule& rule, GameObject& spot) {
    if (!finishedElseFade(shell::spriteOf(spot.child(0)))) return;
    world().log("elses");
    disableTrigger(spot);
    clearPiece(spot);
    shell::playEffect(spot.child(1));
    count() = count() + 1;
    if (count() > 4) {
        count() = 0;
        handOver(rule);
    }
}

void colider1::removePolish(const ContactRule& rule, GameObject& polish) {
    if (!finishedElseFade(shell::spriteOf(&polish))) return;
    world().log("elses");
    disableTrigger(polish);
    clearPiece(polish);
    count() = count() + 1;
    if (count() > 4) {
        count() = 0;
        handOver(rule);
    }
}

// The bottle tips over the pad, pours for two seconds, stands up and leaves.
void colider1::pourRemover(const ContactRule& rule) {
    GameObject& bottle = gameObject();
    shell::removeDrag(&bottle);
    shell::hide(world().find("Arrow1"));
    auto& tw = world().tweens();
    tw.rotateBy(bottle, Vec3{0, 0, 86.22f}, 1);
    void (scene1::*next)() = rule.next;
    tw.move(bottle, Vec3{2.37f, -1.664f, 0}, 1).onComplete(*this, [this, next] {
        GameObject& b = gameObject();
        shell::playEffect(b.child(0));
        auto& tw = world().tweens();
        tw.rotateTo(b, Vec3{0, 0, 0}, 0.5f).delay(2);
        tw.move(b, Vec3{6.85f, -0.86f, 0}, 1).delay(2).onComplete(*this, [this, next] {
            if (scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1")) (lvl->*next)();
        });
    });
}

void colider1::fillSoap(const ContactRule& rule, GameObject& drop) {
    hs::Sprite* s = shell::spriteOf(&drop);
    if (!s) return;
    if (s->color.a <= 1) {
        s->color.a = s->color.a + kFade;
        return;
    }
    // Full. The completion runs once: the bottle keeps touching the full drop
    // for a few more physics steps while it is sent away (issue 5).
    GameObject* bottle = world().find(rule.tool);
    if (!bottle || !bottle->get<drag1>()) return;
    shell::removeDrag(bottle);
    shell::praise(world());
    if (scene1* lvl = shell::controllerOn<scene1>(world(), "Scene1")) (lvl->*rule.next)();
}

const hs::ComponentType& colider1::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<colider1>("colider1").field("Hand", &colider1::Hand);
    return t;
}

}  // namespace cleaning
