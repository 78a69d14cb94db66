// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"

namespace hs {

/// Draws on top of the world and the UI, in canvas units (see Canvas: x -5.25..5.25,
/// y -3.5..3.5, y up), clipped to the game view. Handed to overlay hooks
/// (ads, the parental gate) once per frame; keep no reference to it.
class OverlayPainter {
public:
    OverlayPainter(DrawContext& ctx, const PixelRect& view) : ctx_(ctx), view_(view) {}

    /// A rectangle around `centre`, with round corners of `radius` units.
    void fillRect(Vec2 centre, Vec2 size, Color color, float radius = 0);
    /// An image centred on `centre`; size [0, 0] is its natural size.
    void image(const Image& image, Vec2 centre, Vec2 size = {}, Color tint = {});
    /// A line of text (or several, split at "\n") of `size` units line height,
    /// vertically centred on `at`.
    void text(const std::string& text, Vec2 at, float size, Color color,
              TextAlign align = TextAlign::Center, const std::string& font = {});

    /// The game view in window pixels.
    const PixelRect& view() const { return view_; }

private:
    ScreenXform at(Vec2 p) const;

    DrawContext& ctx_;
    PixelRect view_;
};

}  // namespace hs
