// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace demo {

/// A blob of dirt that fades a step each time a tool's tip touches it anew;
/// when it is gone it drops off the hand and the sparkles burst where it was.
class DemoDirt : public hs::Component {
public:
    static const hs::ComponentType& type();

    float fadeStep = 0.34f;
    hs::ObjectRef Sparkles;  ///< a particle effect, optional

    void onContactBegin(hs::GameObject& other) override;
};

}  // namespace demo
