// SPDX-License-Identifier: MIT
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hs {

// Maps between window pixels and world positions: viewport() fits the view into the window, and
// the two conversions work through that rectangle, scaled by halfHeight() and centred on the
// object's position.
const ComponentType& Camera::type() {
    static const ComponentType t = ComponentType::make<Camera>("Camera")
                                       .field("orthographic", &Camera::orthographic)
                                       .field("size", &Camera::size)
                                       .field("fieldOfView", &Camera::fieldOfView)
                                       .field("aspect", &Camera::aspect)
                                       .field("background", &Camera::background);
    return t;
}

void Camera::awake() {
    World& w = world();
    // An untagged camera claims the role only while it is vacant; a tagged one claims it
    // regardless.
    if (!w.mainCamera() || gameObject().tag() == "MainCamera") w.setMainCamera(this);
}

PixelRect Camera::viewport(float w, float h) const {
    const float a = aspect > 0 ? aspect : 1.5f;
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    if (w / h > a) {  // wider than the view: bars left and right
        // A 1000 x 500 window at aspect 1.5 gives a view 750 wide, starting at x = 125.
        const float vw = h * a;
        return {(w - vw) * 0.5f, 0, vw, h};
    }
    const float vh = w / a;
    return {0, (h - vh) * 0.5f, w, vh};
}

float Camera::halfHeight() const {
    if (orthographic) return size;
    const float depth = std::fabs(gameObject().position().z);
    // At z = 0 the height would collapse to zero, so a distance of 10 stands in.
    return std::tan(fieldOfView * 0.5f * kDegToRad) * (depth > 0 ? depth : 10.0f);
}

Vec3 Camera::screenToWorld(Vec2 px, const PixelRect& view) const {
    const float hh = halfHeight();
    const float hw = hh * aspect;
    // An empty view, as viewport() returns for a window without size, maps to the centre instead
    // of dividing by zero.
    const float u = view.w > 0 ? (px.x - view.x) / view.w : 0.5f;  // 0..1 left to right
    const float v = view.h > 0 ? (px.y - view.y) / view.h : 0.5f;  // 0..1 top to bottom
    const Vec3 c = gameObject().position();
    // Pixel rows grow downwards and world y upwards, so v = 0 gives the top edge, c.y + hh.
    return {c.x + (u * 2 - 1) * hw, c.y + (1 - v * 2) * hh, 0};
}

// p.z is ignored: a point off the z = 0 plane lands where its x and y would on it, even in
// perspective.
Vec2 Camera::worldToScreen(Vec3 p, const PixelRect& view) const {
    const float hh = halfHeight();
    const float hw = hh * aspect;
    const Vec3 c = gameObject().position();
    const float u = hw > 0 ? ((p.x - c.x) / hw + 1) * 0.5f : 0.5f;
    const float v = hh > 0 ? (1 - (p.y - c.y) / hh) * 0.5f : 0.5f;
    return {view.x + u * view.w, view.y + v * view.h};
}

}  // namespace hs
