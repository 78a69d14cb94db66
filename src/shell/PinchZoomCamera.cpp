// SPDX-License-Identifier: MIT
#include "shell/PinchZoomCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace shell {

using hs::Vec2;
using hs::Vec3;

// Moves or zooms the main camera according to the number of touches in the current frame: one
// pans, two zoom, and any other number leaves the camera alone. update works directly on the
// camera's position, size or field of view and keeps no gesture state, because each touch brings
// its own movement. The scene's fields set the speeds and the limits.
const hs::ComponentType& PinchZoomCamera::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<PinchZoomCamera>("PinchZoomCamera")
            .field("perspectiveZoomSpeed", &PinchZoomCamera::perspectiveZoomSpeed)
            .field("orthoZoomSpeed", &PinchZoomCamera::orthoZoomSpeed)
            .field("minOrthoZoom", &PinchZoomCamera::minOrthoZoom)
            .field("maxOrthoZoom", &PinchZoomCamera::maxOrthoZoom)
            .field("minPerpectiveZoom", &PinchZoomCamera::minPerpectiveZoom)
            .field("maxPerpectiveZoom", &PinchZoomCamera::maxPerpectiveZoom)
            .field("panEnabled", &PinchZoomCamera::panEnabled)
            .field("zoomEnabled", &PinchZoomCamera::zoomEnabled)
            .field("panLimitMin", &PinchZoomCamera::panLimitMin)
            .field("panLimitMax", &PinchZoomCamera::panLimitMax);
    return t;
}

void PinchZoomCamera::awake() {
    cam = world().mainCamera();
}

void PinchZoomCamera::update(float dt) {
    // Fetched again each frame, so the pointer does not outlast a change of scene or main camera.
    cam = world().mainCamera();  // the camera of the scene that is running now
    if (!cam) return;
    const auto& touches = world().input().touches();
    if (panEnabled && touches.size() == 1) {
        // Touch movement in screen terms with y up, as the camera's world is.
        const Vec3 d{touches[0].delta.x, -touches[0].delta.y, 0};
        hs::GameObject& o = cam->gameObject();
        // Subtracting moves the camera against the finger, so the picture follows it. A finger
        // going 10 pixels right in a frame of 0.02 s moves the camera 0.2 units left; z stays as
        // it was.
        Vec3 p = o.position() - d * dt;
        // std::clamp needs its lower bound to be no greater than its upper one. With the limits
        // the wrong way round, std::max makes both equal to the minimum and the camera stays
        // there.
        p.x = std::clamp(p.x, panLimitMin.x, std::max(panLimitMin.x, panLimitMax.x));
        p.y = std::clamp(p.y, panLimitMin.y, std::max(panLimitMin.y, panLimitMax.y));
        o.setPosition(p);
        return;
    }
    if (zoomEnabled && touches.size() == 2) {
        const Vec2 a = touches[0].position, b = touches[1].position;
        // Position minus movement gives where each finger was before this movement.
        const Vec2 a0 = a - touches[0].delta, b0 = b - touches[1].delta;
        // Positive when the fingers close in. From 200 pixels apart to 150 gives 50, which at the
        // default speed of 0.5 adds 25 to the size or to the field of view, before the limits
        // apply.
        const float diff = (a0 - b0).length() - (a - b).length();
        if (cam->orthographic) {
            cam->size = std::clamp(cam->size + diff * orthoZoomSpeed, minOrthoZoom,
                                   std::max(minOrthoZoom, maxOrthoZoom));
        } else {
            cam->fieldOfView =
                std::clamp(cam->fieldOfView + diff * perspectiveZoomSpeed, minPerpectiveZoom,
                           std::max(minPerpectiveZoom, maxPerpectiveZoom));
        }
    }
}

}  // namespace shell
