// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// Sets the camera on its object, once at creation, so that `pixelsToUnits`
/// screen pixels make one world unit: size = screen height / pixelsToUnits / 2.
class UPixelPerfectCamera : public hs::Component {
public:
    static const hs::ComponentType& type();
    float pixelsToUnits = 100;
    void awake() override;
};

}  // namespace shell
