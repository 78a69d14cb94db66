// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace shell {

/// What every drag of the game shares (the levels' drags and the demo's):
/// at start it records its object's home `pos` and render order
/// `sortOrder`; a press keeps the grabbed point under the finger, and each
/// drag notification moves the object there at depth 0. As the scene
/// component "Drag" it is the plain drag with no rules of its own. Needs a
/// touch area on its object.
class DragBase : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::Vec3 pos;       ///< home: the object's world position at start
    int sortOrder = 0;  ///< its sprite's render order at start; recorded only

    void start() override;
    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;

protected:
    /// Press: `offset` becomes the object's position minus the finger's world point.
    void grab(const hs::PointerEvent& e);
    /// Drag: the object goes to the finger's world point plus `offset`, at depth 0.
    void follow(const hs::PointerEvent& e);
    /// Where the object goes under the finger: the finger's world point plus `offset`.
    hs::Vec3 underFinger(const hs::PointerEvent& e) const {
        return hs::Vec3{e.worldX, e.worldY, 0} + offset;
    }

    hs::Vec3 offset;  ///< the object's position minus the finger's at the press
};

}  // namespace shell
