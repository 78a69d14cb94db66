// SPDX-License-Identifier: MIT
#include "cleaning/CleaningContact.h"

#include <string>

#include "cleaning/CleaningLevel.h"
#include "cleaning/CleaningSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;

namespace {

/// The finished test: a sprite at alpha 0 or more fades a step and is not
/// finished yet; below 0 it is finished.
bool finishedElseFade(hs::Sprite* s) {
    if (!s) return false;
    if (s->color.a >= 0) {
        s->color.a = s->color.a - CleaningContact::kFade;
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

}  // namespace

void CleaningContact::onContactBegin(GameObject& other) {
    const ContactRule* rule = contactRule(gameObject().name(), other);
    if (!rule) return;
    scrubbing_.begin(other, gameObject().position());
    touch(*rule, other);
}

void CleaningContact::touch(const ContactRule& rule, GameObject& other) {
    switch (rule.rule) {
        case Contact::Dust:
            nailDust(rule, other);
            break;
        case Contact::Root:
            cutRoot(rule, other);
            break;
        case Contact::Spot:
            shineSpot(rule, other);
            break;
        case Contact::Polish:
            removePolish(rule, other);
            break;
        case Contact::Pour:
            done(rule);  // the bottle pours as its step ends
            break;
        case Contact::Soap:
            break;  // while the contact continues
    }
}

void CleaningContact::onContactStay(GameObject& other) {
    const ContactRule* rule = contactRule(gameObject().name(), other);
    if (!rule) return;
    if (rule->rule == Contact::Soap) {
        fillSoap(*rule, other);
        return;
    }
    // Scrubbing on the spot counts as the contacts a child means it to be.
    const bool fades =
        rule->rule == Contact::Dust || rule->rule == Contact::Spot || rule->rule == Contact::Polish;
    if (!fades) return;
    const int n = scrubbing_.stretches(other, gameObject().position());
    for (int i = 0; i < n; ++i) {
        if (const auto* area = other.get<hs::TriggerArea>(); area && !area->enabled()) break;
        touch(*rule, other);
    }
    if (n > 0) sounds(*rule);
}

void CleaningContact::sounds(const ContactRule& rule) {
    if (rule.sound.empty()) return;
    if (CleaningLevel* lvl = shell::controllerOn<CleaningLevel>(world(), "Scene1"))
        lvl->sound(rule.sound);
}

void CleaningContact::done(const ContactRule& rule) {
    if (CleaningLevel* lvl = shell::controllerOn<CleaningLevel>(world(), "Scene1"))
        lvl->complete(rule.tool);
}

void CleaningContact::nailDust(const ContactRule& rule, GameObject& dust) {
    if (!finishedElseFade(shell::spriteOf(&dust))) return;
    world().log("elses");
    disableTrigger(dust);
    done(rule);
}

void CleaningContact::cutRoot(const ContactRule& rule, GameObject& root) {
    finished_ = finished_ + 1;
    clearPiece(root);
    // The cut root falls and is removed at the end of the cutting; its hint
    // arrow stays where it pointed, for the reward star that takes its place then.
    if (GameObject* hint = root.child(0)) hint->setParent(root.parent(), true);
    shell::playSound(world().find("nailcuts"));
    disableTrigger(root);
    if (auto* body = root.get<hs::RigidBody>()) body->gravityScale = 1;
    if (finished_ < kNails) return;

    hs::World& w = world();
    // The cutter's box is the area the finger presses: it is leaving.
    if (auto* box = w.find(rule.tool) ? w.find(rule.tool)->get<hs::TouchArea>() : nullptr)
        box->setEnabled(false);
    done(rule);
    for (int i = 1; i <= kNails; ++i) {
        const std::string n = std::to_string(i);
        if (GameObject* piece = w.find("finger" + n)) w.destroy(*piece);
        if (GameObject* arrow = w.find("Arrow2" + n)) {
            if (hs::Sprite* s = shell::spriteOf(arrow)) s->image = reward;
            // The reward stands upright, whichever way its arrow pointed.
            arrow->setLocalRotation({0, 0, 0});
        }
    }
}

void CleaningContact::shineSpot(const ContactRule& rule, GameObject& spot) {
    if (!finishedElseFade(shell::spriteOf(spot.child(0)))) return;
    world().log("elses");
    disableTrigger(spot);
    clearPiece(spot);
    shell::playEffect(spot.child(1));
    finished_ = finished_ + 1;
    if (finished_ >= kNails) done(rule);
}

void CleaningContact::removePolish(const ContactRule& rule, GameObject& polish) {
    if (!finishedElseFade(shell::spriteOf(&polish))) return;
    world().log("elses");
    disableTrigger(polish);
    clearPiece(polish);
    finished_ = finished_ + 1;
    if (finished_ >= kNails) done(rule);
}

// Full, the drop is done; the bottle keeps touching it for a few more
// physics steps while it leaves, and the level takes the report once.
void CleaningContact::fillSoap(const ContactRule& rule, GameObject& drop) {
    hs::Sprite* s = shell::spriteOf(&drop);
    if (!s) return;
    if (s->color.a <= 1) {
        s->color.a = s->color.a + kFade;
        sounds(rule);
        return;
    }
    done(rule);
}

const hs::ComponentType& CleaningContact::type() {
    static const hs::ComponentType t = hs::ComponentType::make<CleaningContact>("colider1")
                                           .field("Hand", &CleaningContact::reward);
    return t;
}

}  // namespace cleaning
