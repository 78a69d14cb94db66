// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentType.h"
#include "treatment/DragModel.h"

namespace treatment {

/// A plain drag with no game rules: the object follows the finger and the
/// press, move and release notifications fire. No home, no orders, no sounds.
/// The game never attaches it; a scene may.
class Drag : public DragModel {
public:
    static const hs::ComponentType& type();

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;
};

}  // namespace treatment
