// SPDX-License-Identifier: MIT
#include "platform/device/Device.h"

#include "platform/log/Trace.h"

namespace hs {

void Device::quit() {
    if (quit_) return;
    quit_ = true;
    trace_.line("@quit");
}

}  // namespace hs
