// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace demo {

/// A tool the finger picks up: it follows the finger and springs back home
/// when let go. Its idle tweens pause while it is held.
class DemoDrag : public hs::Component {
public:
    static const hs::ComponentType& type();

    float returnSeconds = 0.4f;

    void start() override;
    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

private:
    hs::Vec3 home_;
    hs::Vec3 grab_;  // from the finger to the object's position
};

}  // namespace demo
