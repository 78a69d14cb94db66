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

bool PieceDrag::letGoNear(hs::Vec3 piece, hs::Vec3 place) {
    const float dx = piece.x - place.x, dy = piece.y - place.y;
    return dx * dx + dy * dy <= kLetGoReach * kLetGoReach;
}

std::string PieceDrag::placeName() const {
    return gameObject().name() + "a";
}

// While the piece is carried, its ghost shows faintly on the place, and the
// place's outline in full, in its own colour: a child sees where it goes.
void PieceDrag::showPlace(bool carried) {
    hs::GameObject* place = world().find(placeName());
    shell::tintWhite(place, carried ? 0.3f : 0);
    if (hs::Sprite* outline =
            shell::spriteOf(place ? place->findChild(placeName() + "Outline") : nullptr))
        outline->color.a = carried ? 1.0f : 0;
}

void PieceDrag::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    showPlace(true);
    world().tweens().pauseAll(gameObject().id());
    shell::setOrder(&gameObject(), 200);
    shell::playSound(world().find("Click"));
}

void PieceDrag::onPointerDrag(const hs::PointerEvent& e) {
    follow(e);
    putInPlace();
}

void PieceDrag::onPointerUp(const hs::PointerEvent&) {
    // A small finger lets go a little beside the place: near enough, it counts.
    hs::GameObject* place = world().find(placeName());
    if (place && letGoNear(gameObject().position(), place->position())) {
        take(*place);
        return;
    }
    world().tweens().restartAll(gameObject().id());
    showPlace(false);
    shell::setOrder(&gameObject(), 60);
    gameObject().setPosition(pos);
}

void PieceDrag::putInPlace() {
    hs::GameObject* place = world().find(placeName());
    if (place && within(gameObject().position(), place->position())) take(*place);
}

void PieceDrag::take(hs::GameObject& place) {
    hs::GameObject& piece = gameObject();
    // The level takes the piece out of the child's hand: this drag goes at
    // the end of the frame, and no later drag or release comes.
    piece.setPosition({20, 20, 0});
    showPlace(false);
    shell::show(&place);
    if (auto* level = shell::controllerOn<TreatmentLevel>(world(), "Scene2"))
        level->complete(piece.name());
    shell::setOrder(&piece, -1);
}

}  // namespace treatment
