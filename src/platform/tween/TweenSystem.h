// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "platform/core/ObjectId.h"

namespace hs {

class World;
class Component;

/// Runs every tween of the world (step 5 of the frame, after routines).
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    /// Advances every running tween by dt seconds and fires completions.
    void advance(float dt);
    /// Drops the completion callbacks that belong to a component going away.
    void forgetOwner(const Component& owner);
    /// Stops every tween of an object, without callbacks.
    void objectGone(ObjectId id);
    void clear();
    std::size_t count() const;

private:
    World& world_;
};

}  // namespace hs
