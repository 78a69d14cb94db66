// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// A padlock over a locked level's button: it shows while the preference
/// `key` is 0 and hides for good once the level is unlocked.
class LockBadge : public hs::Component {
public:
    static const hs::ComponentType& type();
    std::string key;
    void start() override;
};

}  // namespace shell
