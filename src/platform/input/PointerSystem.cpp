// SPDX-License-Identifier: MIT
#include "platform/input/PointerSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchArea.h"
#include "platform/render/Camera.h"

namespace hs {

// Turns the frame's primary pointer state into handler calls on components. dispatch() offers a
// press to the UI layer first, and otherwise hit() picks the topmost touch area's object and
// send() calls its components. uiHasPress_ and pressed_ remember who took the press, so drags and
// the release go there without another hit test. Input::latch() has to run before dispatch() in
// each frame. Without a main camera hit() finds nothing.
GameObject* PointerSystem::hit(Vec2 px) const {
    const Camera* cam = world_.mainCamera();
    if (!cam) return nullptr;
    const Vec3 p = cam->screenToWorld(px, world_.input().view());
    GameObject* best = nullptr;
    int bestOrder = 0;
    // Components are kept in attach order, which is hierarchy order for a
    // loaded scene: a later one of the same order is drawn above.
    for (Component* c : world_.components()) {
        // The type is matched by the address of its one static descriptor, which makes the cast
        // below valid.
        if (&c->type() != &TouchArea::type() || !c->activeAndEnabled()) continue;
        auto* area = static_cast<TouchArea*>(c);
        if (!area->contains(p)) continue;
        const int order = orderOf_ ? orderOf_(area->gameObject()) : 0;
        // Without the !best test an area at order -3 could not win against the initial 0.
        if (!best || order >= bestOrder) {
            best = &area->gameObject();
            bestOrder = order;
        }
    }
    return best;
}

// Looked up by id on each call, so no object pointer is kept between frames.
GameObject* PointerSystem::pressed() const {
    return world_.get(pressed_);
}

void PointerSystem::reset() {
    pressed_ = {};
    uiHasPress_ = false;
}

void PointerSystem::send(GameObject& target, void (Component::*fn)(const PointerEvent&), Vec2 px) {
    PointerEvent e;
    e.screenX = px.x;
    e.screenY = px.y;
    if (const Camera* cam = world_.mainCamera()) {
        const Vec3 w = cam->screenToWorld(px, world_.input().view());
        e.worldX = w.x;
        e.worldY = w.y;
    }
    // The list may grow while we call (a press that attaches a component):
    // only those present now hear of this press.
    const std::size_t n = target.components().size();
    // The second bound covers a list that shrinks during the calls; indexing also survives a
    // reallocation, which iterators would not.
    for (std::size_t i = 0; i < n && i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->activeAndEnabled()) continue;
        world_.ensureStarted(*c);
        if (c->activeAndEnabled()) (c->*fn)(e);
        // Checked after each handler, since one may destroy the object.
        if (target.destroyed()) return;
    }
}

void PointerSystem::dispatch() {
    Input& in = world_.input();
    const Vec2 px = in.primaryPosition();

    if (in.primaryPressed()) {
        pressed_ = {};
        uiHasPress_ = ui_ && ui_(Phase::Press, in.pressPosition());
        if (!uiHasPress_) {
            if (GameObject* target = hit(in.pressPosition())) {
                // Stored before the handlers run, so pressed() answers inside them and a reset()
                // from one of them holds.
                pressed_ = target->id();
                send(*target, &Component::onPointerDown, in.pressPosition());
            }
        }
    }
    if (in.primaryHeld()) {
        if (uiHasPress_) {
            ui_(Phase::Hold, px);
        } else if (GameObject* target = pressed(); target && target->activeInHierarchy()) {
            send(*target, &Component::onPointerDrag, px);
        }
    }
    if (in.primaryReleased()) {
        if (uiHasPress_) {
            ui_(Phase::Release, px);
        } else if (GameObject* target = pressed(); target && target->activeInHierarchy()) {
            send(*target, &Component::onPointerUp, px);
        }
        pressed_ = {};
        uiHasPress_ = false;
    }
}

}  // namespace hs
