// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// A padlock over a locked level's button: it shows unless the preference
/// `key` is 1 (unlocked), the one value that opens the level.
class LockBadge : public hs::Component {
public:
    static const hs::ComponentType& type();
    std::string key;
    void start() override;
};

}  // namespace shell
