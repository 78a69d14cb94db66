// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "treatment/DragEvent.h"

namespace treatment {

/// What every drag of the treatment level shares: the object keeps the point
/// where it was grabbed under the finger, at depth 0, and each pointer
/// handler ends with its notification (press, move, release).
class DragModel : public hs::Component {
public:
    DragEvent ActionDownEvent;
    DragEvent ActionMoveEvent;
    DragEvent ActionUpEvent;

protected:
    /// Press: `offset` becomes the object's position minus the finger's world point.
    void grab(const hs::PointerEvent& e);
    /// Drag: the object goes to the finger's world point plus `offset`, at z 0.
    void follow(const hs::PointerEvent& e);
    /// Release: the system pointer is shown again. The game never hides it and
    /// the desktop cursor always shows, so there is nothing to undo here.
    void showPointer() {}

    void notifyDown() const { ActionDownEvent.fire(); }
    void notifyMove() const { ActionMoveEvent.fire(); }
    void notifyUp() const { ActionUpEvent.fire(); }

    /// The finger's world point: (pointer x, pointer y, screenPoint.z) through the main camera.
    hs::Vec3 fingerPoint(const hs::PointerEvent& e) const {
        return {e.worldX, e.worldY, screenPoint.z};
    }

    hs::Vec3 screenPoint;  ///< never assigned: its depth stays 0
    hs::Vec3 offset;
};

}  // namespace treatment
