// SPDX-License-Identifier: MIT
#include "platform/core/Services.h"

#include "platform/audio/SilentAudio.h"
#include "platform/physics/Physics.h"

namespace hs {

Services::Services() : audio(std::make_unique<SilentAudio>(files)) {}
Services::~Services() = default;

}  // namespace hs
