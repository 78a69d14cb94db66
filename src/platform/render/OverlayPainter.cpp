// SPDX-License-Identifier: MIT
#include "platform/render/OverlayPainter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace hs {

// Converts canvas units to window pixels through the game view and hands each draw to the
// DrawContext; images and text take the transform built here, whose y axis is negated because
// canvas y points up, while rectangles are converted by hand.
ScreenXform OverlayPainter::at(Vec2 p) const {
    const float k = Canvas::pixelsPerUnit(view_);
    return {Canvas::toScreen(p, view_), {k, 0}, {0, -k}};
}

void OverlayPainter::fillRect(Vec2 centre, Vec2 size, Color color, float radius) {
    const float k = Canvas::pixelsPerUnit(view_);
    // With y up, the top edge is centre.y plus half the height: centre (0, 0) and size 2 x 1 give
    // the corner (-1, 0.5).
    const Vec2 topLeft =
        Canvas::toScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f}, view_);
    ctx_.fillRect({topLeft.x, topLeft.y, size.x * k, size.y * k}, color, radius * k);
}

void OverlayPainter::image(const Image& image, Vec2 centre, Vec2 size, Color tint) {
    const Vec2 middle{0.5f, 0.5f};
    ctx_.image(image, size, at(centre), tint, false, nullptr, &middle);
}

void OverlayPainter::text(const std::string& text, Vec2 at_, float size, Color color,
                          TextAlign align, const std::string& font) {
    ctx_.text(text, font.empty() ? Text::kDefaultFont : font, size, Canvas::pixelsPerUnit(view_),
              align, at(at_), color);
}

}  // namespace hs
