// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace demo {

/// A blob of dirt that fades a step each time a tool's tip touches it anew;
/// when it is gone it drops off the hand.
class DemoDirt : public hs::Component {
public:
    static const hs::ComponentType& type();

    float fadeStep = 0.34f;

    void onContactBegin(hs::GameObject& other) override;
};

}  // namespace demo
