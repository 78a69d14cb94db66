// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace hs {

/// A rectangle of layer pixels [x0, x1) x [y0, y1), rows from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const { return empty() ? 0 : std::int64_t(x1 - x0) * (y1 - y0); }
    /// The smallest box holding both (an empty one adds nothing).
    PixelBox merged(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

/// A picture made ready to be an erase-mask layer's source: 0xAARRGGBB rows
/// 64-byte aligned with a pitch that is a multiple of 64 bytes, and one byte a
/// pixel that is 1 where the picture is covered (alpha above
/// PixelLayer::kCoverageAlpha). Never changes once made, so that every layer
/// showing the same picture, on any visit of a scene, can share one.
class LayerSource {
public:
    /// Copies a w x h picture (rows of `srcPitch` bytes); nullptr when empty.
    static std::shared_ptr<const LayerSource> make(int w, int h, const std::uint32_t* argb,
                                                   std::size_t srcPitch);
    /// A w x h source to fill in place (a decoder writing straight into it):
    /// write rows() (pitch() bytes apart), then finish() it before sharing.
    /// nullptr for an empty size.
    static std::shared_ptr<LayerSource> allocate(int w, int h);
    std::uint32_t* rows() { return pixels_; }
    /// Clears the row padding and works out the coverage bytes and count.
    void finish();
    ~LayerSource();
    LayerSource(const LayerSource&) = delete;
    LayerSource& operator=(const LayerSource&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    int pitch() const { return pitch_; }
    const std::uint32_t* pixels() const { return pixels_; }
    /// Rows of pitch() / 4 bytes, the padding 0.
    const std::uint8_t* inside() const { return inside_; }
    /// How many pixels are covered.
    std::int64_t covered() const { return covered_; }
    /// The memory it holds.
    std::size_t bytes() const;

private:
    LayerSource() = default;
    int w_ = 0, h_ = 0, pitch_ = 0;
    std::uint32_t* pixels_ = nullptr;
    std::uint8_t* inside_ = nullptr;
    std::int64_t covered_ = 0;
};

/// The pixels of an erase-mask layer: its picture as painted now and its
/// source picture, both 0xAARRGGBB (straight alpha, the renderer's format),
/// rows 64-byte aligned with a pitch that is a multiple of 64 bytes.
/// Every change widens the dirty box; the drawing side copies only that box
/// and then calls uploaded(). Not copyable: the renderer may hold a surface
/// over these pixels.
class PixelLayer {
public:
    /// A pixel counts as covered when its alpha is above this.
    static constexpr std::uint32_t kCoverageAlpha = 8;

    PixelLayer();
    ~PixelLayer();
    PixelLayer(const PixelLayer&) = delete;
    PixelLayer& operator=(const PixelLayer&) = delete;

    /// Takes a w x h source picture (rows of `srcPitch` bytes) and shows it whole.
    void load(int w, int h, const std::uint32_t* argb, std::size_t srcPitch);
    /// Shows a prepared source whole (shared, not copied); nullptr clears.
    void load(std::shared_ptr<const LayerSource> source);
    /// The source shown (nullptr when there are no pixels).
    const std::shared_ptr<const LayerSource>& source() const { return shared_; }
    /// Drops the pixels (nothing is drawn).
    void clear();

    int width() const { return w_; }
    int height() const { return h_; }
    /// Bytes from one row to the next: a multiple of 64.
    int pitch() const { return pitch_; }
    std::uint32_t* pixels() { return pixels_; }
    const std::uint32_t* pixels() const { return pixels_; }
    const std::uint32_t* row(int y) const { return pixels_ + std::size_t(y) * stride(); }
    /// 0xAARRGGBB now and in the source (0 outside).
    std::uint32_t pixel(int x, int y) const;
    std::uint32_t sourcePixel(int x, int y) const;

    /// Every pixel's alpha becomes 0 (its colour is kept).
    void makeTransparent();
    /// Every pixel goes back to the source picture.
    void restore();
    /// Sets every pixel whose centre lies within the brush swept from a to b
    /// (pixel coordinates, x right, y down) to `argb`; an alpha of 0 keeps the
    /// pixel's colour and only clears its alpha. The brush is an ellipse of
    /// radii rx, ry pixels (a circle on screen under a non-uniform scale).
    /// With insideSource, only pixels that are covered in the source change
    /// (paint stays inside the picture's shape).
    void stroke(Vec2 a, Vec2 b, float rx, float ry, std::uint32_t argb, bool insideSource = false);

    /// Covered pixels of the source that are still (or again) covered, over
    /// the covered pixels of the source; 0 for a source without any. Kept up
    /// to date by every change: reading it costs nothing.
    float coverage() const;

    // --- the drawing side -----------------------------------------------------
    /// Increases with every change of a pixel (never for a change that changes nothing).
    std::uint64_t revision() const { return revision_; }
    /// What changed since the revision last uploaded (uploadedRevision()).
    const PixelBox& dirty() const { return dirty_; }
    std::uint64_t uploadedRevision() const { return uploadedRevision_; }
    /// The drawing side copied `pixels` source pixels in `rects` rectangles and
    /// now holds the current revision; the dirty box starts afresh.
    void uploaded(std::int64_t pixels, int rects);
    /// Totals of uploaded(), for tests and benchmarks.
    std::int64_t uploadedPixels() const { return uploadedPixels_; }
    int uploadedRects() const { return uploadedRects_; }
    /// Unique for the life of the program (a cache key that a new layer at the
    /// same address never shares).
    std::uint64_t uid() const { return uid_; }

private:
    std::size_t stride() const { return std::size_t(pitch_) / 4; }
    void changed(const PixelBox& box);

    int w_ = 0, h_ = 0, pitch_ = 0;
    std::uint32_t* pixels_ = nullptr;
    std::shared_ptr<const LayerSource> shared_;
    const std::uint32_t* source_ = nullptr;  // shared_'s pixels and coverage bytes
    const std::uint8_t* inside_ = nullptr;
    std::int64_t sourceCovered_ = 0, covered_ = 0;

    /// Where the last stroke ended, with what, and the revision it left.
    struct StrokeEnd {
        Vec2 end;
        float rx = 0, ry = 0;
        std::uint32_t argb = 0;
        bool insideSource = false;
        std::uint64_t revision = 0;
    } lastStroke_;

    std::uint64_t uid_;
    std::uint64_t revision_ = 1, uploadedRevision_ = 0;
    PixelBox dirty_;
    std::int64_t uploadedPixels_ = 0;
    int uploadedRects_ = 0;
};

}  // namespace hs
