// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentType.h"
#include "shell/DragBase.h"

namespace treatment {

/// Drags a tool of the treatment level ("Tuser", "Injection", "Blade", "Ice",
/// the tools of TreatmentSteps.cpp) over the hand and springs it back to `pos`
/// when let go. While one of those four is held it is drawn at 60, its idle
/// pulse is paused, and its three hint arrows ("Arrow" 11..13, 21..23, 31..33,
/// 41..43) show; the ice also tips the "IceBucket" over. Any other object only
/// follows the finger and springs back.
class drag2 : public shell::DragBase {
public:
    static const hs::ComponentType& type();

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

private:
    void tintArrows(int first, float alpha);
};

}  // namespace treatment
