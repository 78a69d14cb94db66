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
///  - at work (tapped: its step is under way): full colour, still;
///  - used (its step is done: markUsed): full colour with the tick badge
///    `done`; it becomes a fresh job again when it is switched on anew;
///  - still to come (never live yet): dimmed, with its children.
class ToolButton : public hs::Component {
public:
    static const hs::ComponentType& type();

    hs::ObjectRef done;  ///< the tick badge, shown while the tool counts as used
    hs::Color comingColor{0.78f, 0.74f, 0.84f, 0.55f};

    void update(float dt) override;
    /// Its step is done: the tick shows (a level's runner calls it when the
    /// step it opened ends; a decoration category at its first pick).
    void markUsed() { used_ = true; }
    bool used() const { return used_; }
    /// Its Button is switched on (enabled and interactable).
    bool live() const;

private:
    bool seen_ = false;  // updated once: wasLive_ says what it was
    bool wasLive_ = false;
    bool begun_ = false;  // was live and tapped: its step is under way
    bool used_ = false;
};

}  // namespace shell
