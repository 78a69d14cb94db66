// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentType.h"
#include "shell/DragBase.h"

namespace treatment {

/// Drags a tool of the treatment level (the scene component "drag2": the
/// tweezers, the injection, the blade and the ice of TreatmentSteps.cpp)
/// over the hand and springs it back to `pos` when let go. While one is held
/// it is drawn at 60, its idle pulse is paused, and its three hint arrows
/// ("Arrow" 11..13, 21..23, 31..33, 41..43) show; the ice also tips the
/// "IceBucket" over. Any other object only follows the finger and springs back.
class ToolDrag : public shell::DragBase {
public:
    static const hs::ComponentType& type();

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

private:
    void tintArrows(int first, float alpha);
};

}  // namespace treatment
