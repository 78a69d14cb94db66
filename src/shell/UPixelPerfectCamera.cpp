// SPDX-License-Identifier: MIT
#include "shell/UPixelPerfectCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace shell {

// Sizes the camera from the screen height when the object awakes; an object without a camera is
// left as it is. A screen 800 pixels high at the default 100 gives 800 / 100 * 0.5 = 4.
const hs::ComponentType& UPixelPerfectCamera::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<UPixelPerfectCamera>("UPixelPerfectCamera")
            .field("pixelsToUnits", &UPixelPerfectCamera::pixelsToUnits);
    return t;
}

void UPixelPerfectCamera::awake() {
    if (auto* cam = gameObject().get<hs::Camera>())
        cam->size = world().screenSize().y / pixelsToUnits * 0.5f;
}

}  // namespace shell
