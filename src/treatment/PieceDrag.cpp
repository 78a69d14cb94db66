// SPDX-License-Identifier: MIT
#include "treatment/PieceDrag.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"
#include "treatment/TreatmentLevel.h"

namespace treatment {

const hs::ComponentType& PieceDrag::type() {
    static const hs::ComponentType t = hs::ComponentType::make<PieceDrag>("drag2a")
                                           .field("pos", &PieceDrag::pos)
                                           .field("sortOrder", &PieceDrag::sortOrder);
    return t;
}

bool PieceDrag::within(hs::Vec3 piece, hs::Vec3 place) {
    // In this order, each a strict border.
    return piece.x > place.x - kReach && piece.y > place.y - kReach && piece.x < place.x + kReach &&
           piece.y < place.y + kReach;
}

std::string PieceDrag::placeName() const {
    return gameObject().name() + "a";
}

void PieceDrag::tintPlace(float alpha) {
    shell::tintWhite(world().find(placeName()), alpha);
}

void PieceDrag::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    tintPlace(0.3f);
    world().tweens().pauseAll(gameObject().id());
    shell::setOrder(&gameObject(), 200);
    shell::playSound(world().find("Click"));
}

void PieceDrag::onPointerDrag(const hs::PointerEvent& e) {
    follow(e);
    putInPlace();
}

void PieceDrag::onPointerUp(const hs::PointerEvent&) {
    world().tweens().restartAll(gameObject().id());
    tintPlace(0);
    shell::setOrder(&gameObject(), 60);
    gameObject().setPosition(pos);
}

void PieceDrag::putInPlace() {
    hs::GameObject& piece = gameObject();
    hs::GameObject* place = world().find(placeName());
    if (!place || !within(piece.position(), place->position())) return;
    // The level takes the piece out of the child's hand: this drag goes at
    // the end of the frame, and no later drag or release comes.
    piece.setPosition({20, 20, 0});
    shell::show(place);
    if (auto* level = shell::controllerOn<TreatmentLevel>(world(), "Scene2"))
        level->complete(piece.name());
    shell::setOrder(&piece, -1);
}

}  // namespace treatment
