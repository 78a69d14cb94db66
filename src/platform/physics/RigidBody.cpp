// SPDX-License-Identifier: MIT
#include "platform/physics/RigidBody.h"

namespace hs {

// The descriptor is built once, on first call; the physics step recognises bodies by its address.
const ComponentType& RigidBody::type() {
    static const ComponentType t =
        ComponentType::make<RigidBody>("RigidBody").field("gravityScale", &RigidBody::gravityScale);
    return t;
}

}  // namespace hs
