// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>

#include "platform/physics/Physics.h"

namespace hs {

/// The physics backend on Box2D: one body per object that has an active
/// TriggerArea or RigidBody, one sensor fixture per active area. Each step:
/// bodies are made, dropped and reshaped to match the areas present, moved to
/// their objects' world transforms (falling ones carry their objects instead),
/// the simulation steps, and the touching object pairs are compared with the
/// previous step's to send contact begins and contact continues to every
/// active component of both objects. Nothing is called from inside Box2D.
///
/// Installed where the app builds its services:
///   services->physics = std::make_unique<Box2DPhysics>();
///
/// A pair is two objects: several areas of one object touching the other
/// count as one contact. Areas of the same object never touch each other; an
/// object and its own child do.
class Box2DPhysics : public Physics {
public:
    Box2DPhysics();
    ~Box2DPhysics() override;

    void step(World& world) override;

    /// Bodies in the simulation now (one per object with an active area or body).
    std::size_t bodyCount() const;
    /// Object pairs touching after the last step.
    std::size_t contactCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hs
