// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace treatment {

/// A hint arrow over one target of the hand. Once the target is removed (its
/// trigger area switched off) the arrow sounds its AudioSource once and stays
/// hidden from then on, whatever its tool's drag does to its tint: a finished
/// tool leaves no arrows pointing at a clean hand.
class TargetHint : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::ObjectRef target;

    void update(float dt) override;
    bool cleared() const { return cleared_; }

private:
    bool cleared_ = false;
};

}  // namespace treatment
