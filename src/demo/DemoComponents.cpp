// SPDX-License-Identifier: MIT
// The demo scene's components: a small showcase of the runtime.
#include "demo/DemoComponents.h"

#include "demo/DemoController.h"
#include "demo/DemoDirt.h"
#include "demo/DemoDrag.h"

namespace demo {

void registerDemoComponents(hs::ComponentRegistry& registry) {
    registry.add(DemoController::type());
    registry.add(DemoDrag::type());
    registry.add(DemoDirt::type());
}

}  // namespace demo
