// SPDX-License-Identifier: MIT
#include "platform/core/Services.h"

#include "platform/ads/Ads.h"
#include "platform/audio/SilentAudio.h"
#include "platform/gate/ParentalGate.h"
#include "platform/physics/Physics.h"

namespace hs {

// Fills in the default services; audio borrows files, while ads and gate borrow trace, all
// declared earlier and so already built.
Services::Services()
    : audio(std::make_unique<SilentAudio>(files)),
      ads(std::make_unique<Ads>(trace)),
      gate(std::make_unique<ParentalGate>(trace)) {}
// Defined here because the unique_ptr members need their complete types to delete them.
Services::~Services() = default;

}  // namespace hs
