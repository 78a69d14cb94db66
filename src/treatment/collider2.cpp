// SPDX-License-Identifier: MIT
#include "treatment/collider2.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"
#include "treatment/TreatmentSteps.h"
#include "treatment/drag2.h"
#include "treatment/scene2.h"

namespace treatment {

// Turns physics contacts into the treatment of targets. Each contact callback looks up a rule by
// this object's name, the target's tag and the kind of contact, and work() then fades or cuts the
// target. Removals are counted in the shared GameManager, and endOfTool() closes the tool's turn
// once enough are gone. The count is only raised here, so a tool that starts with it above 0 needs
// that many fewer removals.
const hs::ComponentType& collider2::type() {
    static const hs::ComponentType t = hs::ComponentType::make<collider2>("collider2");
    return t;
}

namespace {

// The mark is the target's first child; it loses its image but stays in the scene.
void clearMark(hs::GameObject& target) {
    if (hs::GameObject* mark = target.child(0))
        if (auto* s = mark->get<hs::Sprite>()) s->image = {};
}

// A TargetHint that points at this target watches for the disabled area and then hides its arrow.
void switchOffArea(hs::GameObject& target) {
    if (auto* area = target.get<hs::TriggerArea>()) area->setEnabled(false);
}

}  // namespace

std::string collider2::describe(const hs::GameObject& o) {
    return o.name() + " (GameObject)";
}

std::string collider2::describe(const hs::Color& c) {
    char text[80];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

void collider2::onContactBegin(hs::GameObject& other) {
    if (const ContactRule* rule = contactRule(gameObject().name(), other, false))
        work(*rule, other);
}

void collider2::onContactStay(hs::GameObject& other) {
    if (const ContactRule* rule = contactRule(gameObject().name(), other, true)) work(*rule, other);
}

void collider2::work(const ContactRule& rule, hs::GameObject& other) {
    // A cut removes its target at once, so the end of the tool is checked each time; a fade gets
    // there only on the call that removes the target.
    if (rule.effect == Effect::Cut) {
        cut(other);
        endOfTool(rule.tool);
    } else if (fadeOrRemove(other, rule.effect == Effect::FadeAndLog)) {
        endOfTool(rule.tool);
    }
}

bool collider2::fadeOrRemove(hs::GameObject& other, bool iceLines) {
    auto* sprite = other.get<hs::Sprite>();
    if (!sprite) return false;
    // The removal comes one call after alpha drops below 0. From alpha 1, fourteen fades leave
    // 0.02, the fifteenth gives -0.05 and the sixteenth call removes the target. With the
    // injection these calls are physics steps, with the other fading tools separate contacts.
    if (sprite->color.a >= 0) {
        sprite->color.a -= kFade;
        return false;
    }
    shell::GameManager& gm = shell::GameManager::Instance();
    if (iceLines) {
        switchOffArea(other);
        world().log("othergame:" + describe(other) + "" + describe(sprite->color));
        world().log("elses");
        clearMark(other);
        ++gm.count;
        world().log("value of count" + std::to_string(gm.count));
    } else {
        world().log("elses");
        switchOffArea(other);
        clearMark(other);
        ++gm.count;
    }
    return true;
}

void collider2::cut(hs::GameObject& other) {
    ++shell::GameManager::Instance().count;
    clearMark(other);
    switchOffArea(other);
    // Gravity makes the cut piece fall; a target without a body stays where it is.
    if (auto* body = other.get<hs::RigidBody>()) body->gravityScale = 1;
}

void collider2::endOfTool(std::string_view toolName) {
    // With a count from 0, the first two removals stop here and the third goes on.
    if (shell::GameManager::Instance().count < kTargetsPerTool) return;
    shell::praise(world());
    // The ice carries its own rule; the other tools' rules sit on their tips.
    hs::GameObject* tool = toolName.empty() ? &gameObject() : world().find(toolName);
    if (tool) tool->remove<drag2>();
    if (scene2* level = shell::controllerOn<scene2>(world(), "Scene2")) level->CallForButtonAfter();
}

}  // namespace treatment
