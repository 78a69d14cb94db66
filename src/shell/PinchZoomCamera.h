// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace hs {
class Camera;
}

namespace shell {

/// Pans the main camera with one finger and zooms it with two, within the
/// limits set in the scene. The camera moves against the finger by the
/// finger's movement in pixels times the frame time; pinching in zooms out.
class PinchZoomCamera : public hs::Component {
public:
    static const hs::ComponentType& type();

    float perspectiveZoomSpeed = 0.5f;  ///< degrees of field of view per pixel of pinch
    float orthoZoomSpeed = 0.5f;        ///< world units of size per pixel of pinch
    float minOrthoZoom = 10;
    float maxOrthoZoom = 100;
    float minPerpectiveZoom = 10;
    float maxPerpectiveZoom = 100;
    bool panEnabled = true;
    bool zoomEnabled = true;
    hs::Vec2 panLimitMin;
    hs::Vec2 panLimitMax;

    void awake() override;
    void update(float dt) override;

private:
    hs::Camera* cam = nullptr;
};

}  // namespace shell
