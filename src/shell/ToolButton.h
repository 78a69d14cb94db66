// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace shell {

/// The look of a level's tool button, the same in every level, so that a
/// child sees which tool is next without reading:
///  - live (its Button switched on): full colour; its own animator pulses it;
///  - used (it was live in this visit, or markUsed): full colour with the tick
///    badge `done`; it becomes a fresh job again when it is switched on anew;
///  - still to come (never live yet): dimmed, with its children.
class ToolButton : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::ObjectRef done;  ///< the tick badge, shown while the tool counts as used
    hs::Color comingColor{0.78f, 0.74f, 0.84f, 0.55f};

    void update(float dt) override;
    /// A button that stays live (a decoration category) counts as used from now on.
    void markUsed() { used_ = true; }
    bool used() const { return used_; }
    /// Its Button is switched on (enabled and interactable).
    bool live() const;

private:
    bool seen_ = false;  // updated once: wasLive_ says what it was
    bool wasLive_ = false;
    bool used_ = false;
};

}  // namespace shell
