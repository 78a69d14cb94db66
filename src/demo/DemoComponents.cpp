// SPDX-License-Identifier: MIT
// The demo scene's components: a small showcase of the runtime.
#include "demo/DemoComponents.h"

namespace demo {

void registerDemoComponents(hs::ComponentRegistry&) {}

}  // namespace demo
