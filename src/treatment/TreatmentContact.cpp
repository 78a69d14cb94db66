// SPDX-License-Identifier: MIT
#include "treatment/TreatmentContact.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "shell/ObjectHelpers.h"
#include "treatment/TreatmentLevel.h"
#include "treatment/TreatmentSteps.h"

namespace treatment {

// Turns a tool's overlaps into progress of the level. The contact handlers look up a rule from
// this object's name and the touched object, work() fades or cuts the target, and removed() has
// the level count it and completes the step at the third. A removed target has its trigger area
// switched off, which the scrubbing loop checks so as not to count it twice.
const hs::ComponentType& TreatmentContact::type() {
    static const hs::ComponentType t = hs::ComponentType::make<TreatmentContact>("collider2");
    return t;
}

namespace {

void clearMark(hs::GameObject& target) {
    if (hs::GameObject* mark = target.child(0))
        if (auto* s = mark->get<hs::Sprite>()) s->image = {};
}

// The switched-off area is the sign of a removed target; TargetHint watches the same flag to
// retire its arrow.
void switchOffArea(hs::GameObject& target) {
    if (auto* area = target.get<hs::TriggerArea>()) area->setEnabled(false);
}

}  // namespace

std::string TreatmentContact::describe(const hs::GameObject& o) {
    return o.name() + " (GameObject)";
}

std::string TreatmentContact::describe(const hs::Color& c) {
    char text[80];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

void TreatmentContact::onContactBegin(hs::GameObject& other) {
    // The last argument picks the kind of rule: false for new contacts, true for every step of
    // overlap.
    if (const ContactRule* rule = contactRule(gameObject().name(), other, false)) {
        scrubbing_.begin(other, gameObject().position());
        work(*rule, other);
    }
}

void TreatmentContact::onContactStay(hs::GameObject& other) {
    // A rule for every step does its work once here and returns, so its overlap is not counted as
    // scrubbing as well.
    if (const ContactRule* rule = contactRule(gameObject().name(), other, true)) {
        work(*rule, other);
        return;
    }
    // Scrubbing on the spot counts as the new contacts a child means it to be
    // (the blade cuts at its first touch: nothing to scrub).
    const ContactRule* rule = contactRule(gameObject().name(), other, false);
    if (!rule || rule->effect == Effect::Cut) return;
    const int n = scrubbing_.stretches(other, gameObject().position());
    for (int i = 0; i < n; ++i) {
        // An earlier turn may have removed the target: if n is 3 and the first turn removes it,
        // two more would raise the level's count again.
        if (const auto* area = other.get<hs::TriggerArea>(); area && !area->enabled()) break;
        work(*rule, other);
    }
    // Its running sound plays on while it rubs.
    if (n > 0 && !rule->sound.empty())
        if (auto* level = shell::controllerOn<TreatmentLevel>(world(), "Scene2"))
            level->sound(rule->sound);
}

void TreatmentContact::work(const ContactRule& rule, hs::GameObject& other) {
    if (rule.effect == Effect::Cut) {
        cut(other);
        removed(rule, false);
    } else if (fadeOrRemove(other, rule.effect == Effect::FadeAndLog)) {
        removed(rule, rule.effect == Effect::FadeAndLog);
    }
}

bool TreatmentContact::fadeOrRemove(hs::GameObject& other, bool iceLines) {
    auto* sprite = other.get<hs::Sprite>();
    if (!sprite) return false;
    // Alpha is tested before it is lowered, so removal takes one more call after it drops below 0.
    // From 1, the 14th call leaves 0.02, the 15th leaves -0.05 and the 16th removes the target.
    if (sprite->color.a >= 0) {
        sprite->color.a -= kFade;
        return false;
    }
    if (iceLines) {
        switchOffArea(other);
        world().log("othergame:" + describe(other) + "" + describe(sprite->color));
        world().log("elses");
    } else {
        world().log("elses");
        switchOffArea(other);
    }
    clearMark(other);
    return true;
}

void TreatmentContact::cut(hs::GameObject& other) {
    clearMark(other);
    switchOffArea(other);
    if (auto* body = other.get<hs::RigidBody>()) body->gravityScale = 1;
}

// Without a TreatmentLevel on "Scene2" nothing is counted or completed, though the target is
// already gone.
void TreatmentContact::removed(const ContactRule& rule, bool iceLines) {
    auto* level = shell::controllerOn<TreatmentLevel>(world(), "Scene2");
    if (!level) return;
    const int n = level->targetRemoved();
    if (iceLines) world().log("value of count" + std::to_string(n));
    // The ice carries its own rule; the other tools' rules sit on their tips.
    if (n >= TreatmentLevel::kTargetsPerTool)
        level->complete(rule.tool.empty() ? gameObject().name() : rule.tool);
}

}  // namespace treatment
