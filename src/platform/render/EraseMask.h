// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/render/PixelLayer.h"

namespace hs {

/// A sprite layer with its own pixels that the player rubs away or paints
/// in (cream on the hand, dust, lotion). Drawn like a Sprite: the object's
/// world matrix, pivot and pixels per unit from sprites.json, at `order`
/// among the sprites.
///
/// Each frame while the screen is touched and ignoreTouch is off, a round
/// brush of brushSize is stamped along the way from last frame's paint point
/// to this frame's (no gaps however fast the finger moves; a new press starts
/// a new stroke). The paint point is the touch, or with followObject the
/// screen position of objectToFollow. Painting sets each pixel under the brush
/// to paintColor as it is, with no blending (a stroke over itself changes
/// nothing); a colour with alpha 0 erases (the alpha becomes 0).
class EraseMask : public Component {
public:
    static const ComponentType& type();

    Image image;                ///< the source picture, shown whole at the start
    int order = 0;              ///< render order among the sprites, as Sprite::order
    bool ignoreTouch = false;   ///< while on, the layer does not change
    bool followObject = false;  ///< paint at objectToFollow instead of the touch
    ObjectRef objectToFollow;
    bool startTransparent = false;  ///< on at creation: every pixel starts with alpha 0
    /// Channels 0..1 in scene files ("#rrggbbaa"), used as 8-bit values
    /// (rounded); an alpha that rounds to 0 erases. Default: erase.
    Color paintColor{0, 0, 0, 0};
    float brushSize = 0.5f;  ///< the brush's diameter in world units
    /// Paint only where the source picture is covered (cream painted on a
    /// hand stays on the hand); erasing is the same either way.
    bool paintInsideOnly = false;

    /// Decodes `image` (on a loader thread) for awake to take.
    void prepare() override;
    void awake() override;
    void update(float dt) override;

    /// Every pixel's alpha becomes 0 at once.
    void makeTransparent();
    /// Every pixel goes back to the source picture.
    void restore();
    /// The paint colour in 8-bit channels 0..255 (clamped); a = 0 erases.
    void setPaintColor(int r, int g, int b, int a);
    /// paintColor as 0xAARRGGBB.
    std::uint32_t paintArgb() const;

    /// Fraction of the source's covered pixels (alpha above
    /// PixelLayer::kCoverageAlpha) that are covered now: 1 at the start, 0
    /// when everything is rubbed off. Costs nothing to read.
    float coverage() const { return layer_.coverage(); }
    /// The pixels (0xAARRGGBB), for drawing and tests.
    PixelLayer& layer() { return layer_; }
    const PixelLayer& layer() const { return layer_; }
    /// From sprites.json: fraction of the width from the left, of the height from the top.
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    /// Where a world point (depth 0) lies in layer pixels (x right, y down).
    Vec2 worldToPixel(Vec3 p) const;

    /// Reads `image` now when it is not the picture the layer holds (done by
    /// awake and update; call it after changing `image` to see it at once).
    /// False, with the reason on the trace, when it cannot be read.
    bool load();

private:
    std::optional<Vec2> paintPoint() const;
    /// Reads the picture at `path` (under the assets) into the layer, with
    /// its placement from sprites.json; false, with why_, when it cannot be
    /// read. Touches only this component, the files and the scene's picture
    /// budget: prepare() runs it off the game's thread.
    bool readLayer(const std::string& path);

    PixelLayer layer_;
    std::string loaded_;    // the image path the layer holds
    bool tried_ = false;    // `loaded_` was attempted (a missing image is reported once)
    std::string prepared_;  // the image path prepare() read, until load() takes it
    bool preparedOk_ = false;
    std::string why_;  // why the last readLayer() failed
    Vec2 pivot_{0.5f, 0.5f};
    float ppu_ = 128;
    bool stroking_ = false;
    Vec2 last_;  // last frame's paint point, layer pixels
};

}  // namespace hs
