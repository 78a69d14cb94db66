// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace demo {

/// Drives the demo scene: a pulsing star, a button that makes the hand hop, a
/// house-ad banner, and a rate button that opens the store page behind the
/// parental gate.
class DemoController : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::ObjectRef Hand;
    hs::ObjectRef Star;

    void start() override;
    /// Bound to the hop button.
    void Hop();
    /// Bound to the rate button: logs "rate", then asks the parental gate;
    /// only a grown-up's answer opens the store page.
    void Rate();
    int hops = 0;
};

}  // namespace demo
