// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace hs {

/// The UI's units: the default view of the world (x -5.25..5.25, y -3.5..3.5,
/// origin at the centre, y up), laid over the letterboxed game view and never
/// moved by the camera.
struct Canvas {
    static constexpr float kHalfWidth = 5.25f;
    static constexpr float kHalfHeight = 3.5f;

    /// Window pixels per canvas unit in this view.
    static float pixelsPerUnit(const PixelRect& view) { return view.h / (2 * kHalfHeight); }
    static Vec2 toScreen(Vec2 p, const PixelRect& view) {
        return {view.x + (p.x / kHalfWidth + 1) * 0.5f * view.w,
                view.y + (1 - p.y / kHalfHeight) * 0.5f * view.h};
    }
    static Vec2 fromScreen(Vec2 px, const PixelRect& view) {
        const float u = view.w > 0 ? (px.x - view.x) / view.w : 0.5f;
        const float v = view.h > 0 ? (px.y - view.y) / view.h : 0.5f;
        return {(u * 2 - 1) * kHalfWidth, (1 - v * 2) * kHalfHeight};
    }
};

}  // namespace hs
