// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace hs {

/// A camera looking down +z at the world from its object's position, y up.
/// Orthographic by default: `size` is half the view's height in world units.
/// The view keeps `aspect` (width / height) and is letterboxed into any window.
/// The first camera of a scene (or one tagged "MainCamera") is the main camera.
class Camera : public Component {
public:
    static const ComponentType& type();

    bool orthographic = true;
    float size = 3.5f;       ///< orthographic half height, world units
    float fieldOfView = 60;  ///< perspective: vertical, degrees
    float aspect = 1.5f;     ///< width / height of the view
    Color background{0.96f, 0.93f, 0.98f, 1};

    void awake() override;

    /// The part of a window of w x h pixels that shows the view (letterbox).
    PixelRect viewport(float w, float h) const;
    /// A window pixel to the world at depth 0, through the letterboxed view.
    Vec3 screenToWorld(Vec2 px, const PixelRect& view) const;
    Vec2 worldToScreen(Vec3 world, const PixelRect& view) const;
    /// Half the view's height at depth 0 in world units (orthographic: size).
    float halfHeight() const;
};

}  // namespace hs
