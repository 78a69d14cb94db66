// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace cleaning {

/// Shows whether a tool button can be pressed: bright while its Button is
/// switched on, faded while it is off (the images on it and its children).
class ToolButtonLook : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::Color offColor{0.78f, 0.74f, 0.84f, 0.55f};

    void update(float dt) override;
};

}  // namespace cleaning
