// SPDX-License-Identifier: MIT
#include "treatment/drag2a.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"
#include "treatment/scene2.h"

namespace treatment {

// Drags an object to the place named after it with an "a" added, such as "needle1" to "needle1a".
// The press shows the place faintly, and every drag step tests whether the object has come near
// enough. A hit ends the drag for good: the component goes, the place is shown in full and scene2
// moves on. A release without a hit hides the place and sends the object back to `pos`.
const hs::ComponentType& drag2a::type() {
    static const hs::ComponentType t = hs::ComponentType::make<drag2a>("drag2a")
                                           .field("pos", &drag2a::pos)
                                           .field("sortOrder", &drag2a::sortOrder);
    return t;
}

// Tests a square around `second` that reaches kReach to each side; depth is ignored, and a point
// exactly on the border is outside.
bool drag2a::within(hs::Vec3 first, hs::Vec3 second) {
    // In this order, each a strict border.
    return first.x > second.x - kReach && first.y > second.y - kReach &&
           first.x < second.x + kReach && first.y < second.y + kReach;
}

std::string drag2a::placeName() const {
    return gameObject().name() + "a";
}

void drag2a::tintPlace(float alpha) {
    shell::tintWhite(world().find(placeName()), alpha);
}

void drag2a::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    tintPlace(0.3f);
    world().tweens().pauseAll(gameObject().id());
    if (auto* s = gameObject().get<hs::Sprite>()) s->order = 200;
    shell::playSound(world().find("Click"));
    notifyDown();
}

void drag2a::onPointerDrag(const hs::PointerEvent& e) {
    follow(e);
    // Comes after follow(), so the test uses this event's position and not the last one.
    place_sprites(gameObject().name(), placeName());
    notifyMove();
}

// Reached only while the object is not yet placed, since a hit removes this component; so hiding
// the place here cannot undo a finished step.
void drag2a::onPointerUp(const hs::PointerEvent&) {
    world().tweens().restartAll(gameObject().id());
    tintPlace(0);
    if (auto* s = gameObject().get<hs::Sprite>()) s->order = 60;
    gameObject().setPosition(pos);
    notifyUp();
}

// Looks both objects up by name at every drag step; if either is not found, nothing happens.
void drag2a::place_sprites(const std::string& first_object, const std::string& second_object) {
    hs::GameObject* first = world().find(first_object);
    hs::GameObject* second = world().find(second_object);
    if (!first || !second || !within(first->position(), second->position())) return;

    // The removal takes effect at the end of the frame: this drag's move
    // notification still follows, and no later drag or release comes.
    first->remove<drag2a>();
    // Takes the dragged object away from the place, whose own sprite now stands for it. Its tweens
    // stay paused from the press, because only onPointerUp restarts them.
    first->setPosition({20, 20, 0});
    shell::show(second);
    if (scene2* level = shell::controllerOn<scene2>(world(), "Scene2")) level->step1();
    shell::praise(world());
    if (auto* s = gameObject().get<hs::Sprite>()) s->order = -1;
}

}  // namespace treatment
