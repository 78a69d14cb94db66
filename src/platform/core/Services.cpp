// SPDX-License-Identifier: MIT
#include "platform/core/Services.h"

#include "platform/physics/Physics.h"

namespace hs {

Services::Services() = default;
Services::~Services() = default;

}  // namespace hs
