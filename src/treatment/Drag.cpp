// SPDX-License-Identifier: MIT
#include "treatment/Drag.h"

namespace treatment {

// Lets the DragModel helpers act first and notifies last, so listeners to a move find the object
// already moved. The press must come before any drag, because it sets the offset.
const hs::ComponentType& Drag::type() {
    static const hs::ComponentType t = hs::ComponentType::make<Drag>("Drag");
    return t;
}

void Drag::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    notifyDown();
}

void Drag::onPointerDrag(const hs::PointerEvent& e) {
    follow(e);
    notifyMove();
}

void Drag::onPointerUp(const hs::PointerEvent&) {
    showPointer();
    notifyUp();
}

}  // namespace treatment
