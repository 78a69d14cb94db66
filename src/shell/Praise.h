// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// The praise after every finished step: two clips and a sparkle burst from
/// one of seven sets ("task" n, "greet" n, "pr" n), taken in turn over the
/// whole game (the Session's praise set: the first praise of a run uses set
/// 2). Sits on "particles" (the scene component "sounding").
class Praise : public hs::Component {
public:
    static const hs::ComponentType& type();

    void start() override;
    /// The next set plays.
    void play();
};

}  // namespace shell
