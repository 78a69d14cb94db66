// SPDX-License-Identifier: MIT
#pragma once

namespace hs {

class World;

/// The physics backend. step() runs one fixed 1/50 s step: bodies move to
/// their objects' transforms, the simulation steps, and the contacts found are
/// then sent as contact begins / contact continues. Callbacks only record;
/// objects are changed after the step.
class Physics {
public:
    static constexpr float kStep = 1.0f / 50.0f;
    virtual ~Physics() = default;
    virtual void step(World& world) = 0;
};

}  // namespace hs
