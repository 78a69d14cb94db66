// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace hs {

/// Lets an object fall. With gravityScale 0 (the default) the object's body
/// only follows the object; with gravityScale g the object falls at
/// g * 9.81 world units/s² from the next physics step on, its children with
/// it. Moving the object while it falls moves the body there; the fall goes on.
class RigidBody : public Component {
public:
    static const ComponentType& type();

    float gravityScale = 0;
};

}  // namespace hs
