// SPDX-License-Identifier: MIT
#include "treatment/DragModel.h"

#include "platform/core/GameObject.h"

namespace treatment {

// Keeps the grab distance: an object at x 7 pressed at x 5 stores 2, so a finger at 6 puts it at
// 8.
void DragModel::grab(const hs::PointerEvent& e) {
    offset = gameObject().position() - fingerPoint(e);
}

void DragModel::follow(const hs::PointerEvent& e) {
    const hs::Vec3 p = fingerPoint(e) + offset;
    gameObject().setPosition({p.x, p.y, 0});
}

}  // namespace treatment
