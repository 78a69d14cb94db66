// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace demo {

/// Drives the demo scene: a pulsing star, and a button that makes the hand hop.
class DemoController : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::ObjectRef Hand;
    hs::ObjectRef Star;

    void start() override;
    /// Bound to the hop button.
    void Hop();
    int hops = 0;
};

}  // namespace demo
