// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace shell {

/// A stand-in for a level that is not built yet: its end buttons do what the
/// level's end does, so the whole road of the game can be walked.
class StandInLevel : public hs::Component {
public:
    static const hs::ComponentType& type();

    std::string unlockKey;                ///< written 1 at the end when it reads 0
    std::vector<hs::ObjectRef> endButtons;  ///< shown by Done

    void start() override;
    /// The end of the cleaning or treatment level: unlock, back to the level choice.
    void FinalStep();
    /// The end of the decoration level: the interstitial, then the end buttons.
    void Done();
    void Replay();
    void Home();
    void Rateus();
};

}  // namespace shell
