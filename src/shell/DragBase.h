// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "shell/DragEvent.h"

namespace shell {

/// What every drag of the game shares (the levels' drag1, drag2, drag2a and
/// the demo's): at start it records its object's home `pos` and render order
/// `sortOrder`; a press keeps the grabbed point under the finger, each drag
/// notification moves the object there at depth 0, and each handler ends with
/// its notification (press, move, release), which anyone may join and the
/// game itself leaves empty. As the scene component "Drag" it is the plain
/// drag with no rules of its own. Needs a touch area on its object.
class DragBase : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::Vec3 pos;       ///< home: the object's world position at start
    int sortOrder = 0;  ///< its sprite's render order at start; recorded only

    DragEvent ActionDownEvent;
    DragEvent ActionMoveEvent;
    DragEvent ActionUpEvent;

    void start() override;
    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

protected:
    /// Press: `offset` becomes the object's position minus the finger's world point.
    void grab(const hs::PointerEvent& e);
    /// Drag: the object goes to the finger's world point plus `offset`, at depth 0.
    void follow(const hs::PointerEvent& e);
    /// The finger's world point: (pointer x, pointer y, screenPoint.z) through the main camera.
    hs::Vec3 fingerPoint(const hs::PointerEvent& e) const {
        return {e.worldX, e.worldY, screenPoint.z};
    }

    void notifyDown() const { ActionDownEvent.fire(); }
    void notifyMove() const { ActionMoveEvent.fire(); }
    void notifyUp() const { ActionUpEvent.fire(); }

    hs::Vec3
        screenPoint;  ///< never assigned: its depth (0) is the depth of the finger's world point
    hs::Vec3 offset;  ///< the object's position minus the finger's at the press
};

}  // namespace shell
