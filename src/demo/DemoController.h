// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace demo {

/// Drives the demo scene: a pulsing star, a button that makes the hand hop,
/// foam that the shower washes off the hand while it is held, a house-ad
/// banner, and a rate button that opens the store page behind the parental gate.
class DemoController : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::ObjectRef Hand;
    hs::ObjectRef Star;
    hs::ObjectRef Foam;    ///< has an EraseMask that follows the shower's spray
    hs::ObjectRef Shower;  ///< a dragged tool

    void start() override;
    /// The foam washes only while the shower is held; "foam washed" on the
    /// log once less than half of it is left.
    void update(float dt) override;
    /// Bound to the hop button.
    void Hop();
    /// Bound to the rate button: logs "rate", then asks the parental gate;
    /// only a grown-up's answer opens the store page.
    void Rate();
    int hops = 0;

private:
    bool washed_ = false;
};

}  // namespace demo
