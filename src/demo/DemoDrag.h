// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentType.h"
#include "shell/DragBase.h"

namespace demo {

/// A tool the finger picks up: it follows the finger and glides back home
/// when let go. Its idle tweens stop while it is held.
class DemoDrag : public shell::DragBase {
public:
    static const hs::ComponentType& type();

    float returnSeconds = 0.4f;

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;
};

}  // namespace demo
