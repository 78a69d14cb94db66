// SPDX-License-Identifier: MIT
#include "platform/render/PixelLayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hs {

namespace {

std::atomic<std::uint64_t> nextUid{1};

bool covered(std::uint32_t argb) {
    return (argb >> 24) > PixelLayer::kCoverageAlpha;
}

/// What a run of pixels gave: how many changed, and by how much the count
/// of covered pixels went up.
struct RunResult {
    int changed = 0;
    int delta = 0;
};

/// Paints the pixels [0, n) of a row where the brush covers them all: each
/// becomes (pixel & keep) | paint, only where the source is covered when
/// insideSource. Plain arithmetic without branches, so that the compiler does
/// several pixels at a time; unchanged pixels are stored again as they are.
RunResult paintRun(std::uint32_t* __restrict row, const std::uint32_t* __restrict src, int n,
                   std::uint32_t keep, std::uint32_t paint, bool insideSource, bool paintCovers) {
    const std::uint32_t anywhere = insideSource ? 0u : ~0u;
    const std::uint32_t gain = paintCovers ? 1u : 0u;
    std::uint32_t changed = 0, gained = 0, lost = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t before = row[x], source = src[x];
        const std::uint32_t in = 0u - std::uint32_t((source >> 24) > PixelLayer::kCoverageAlpha);
        const std::uint32_t may = in | anywhere;
        const std::uint32_t after = (((before & keep) | paint) & may) | (before & ~may);
        row[x] = after;
        const std::uint32_t change = std::uint32_t(after != before) & in & 1u;
        changed += std::uint32_t(after != before);
        gained += change & gain;
        lost += change & std::uint32_t((before >> 24) > PixelLayer::kCoverageAlpha);
    }
    return {int(changed), int(gained) - int(lost)};
}

}  // namespace

PixelBox PixelBox::merged(const PixelBox& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelLayer::PixelLayer() : uid_(nextUid++) {}

PixelLayer::~PixelLayer() {
    clear();
}

void PixelLayer::clear() {
    std::free(pixels_);
    std::free(source_);
    pixels_ = source_ = nullptr;
    w_ = h_ = pitch_ = 0;
    sourceCovered_ = covered_ = 0;
    dirty_ = {};
    ++revision_;
}

void PixelLayer::load(int w, int h, const std::uint32_t* argb, std::size_t srcPitch) {
    clear();
    if (w <= 0 || h <= 0 || !argb) return;
    w_ = w;
    h_ = h;
    // Rows on 64-byte boundaries: uploads from a misaligned buffer take a far
    // slower copy path in the C library on these machines.
    pitch_ = (w * 4 + 63) / 64 * 64;
    const std::size_t bytes = std::size_t(pitch_) * std::size_t(h);
    pixels_ = static_cast<std::uint32_t*>(std::aligned_alloc(64, bytes));
    source_ = static_cast<std::uint32_t*>(std::aligned_alloc(64, bytes));
    const auto* in = reinterpret_cast<const std::uint8_t*>(argb);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = source_ + std::size_t(y) * stride();
        std::memcpy(out, in + std::size_t(y) * srcPitch, std::size_t(w) * 4);
        std::memset(out + w, 0, std::size_t(pitch_) - std::size_t(w) * 4);  // padding
    }
    sourceCovered_ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sourceCovered_ += covered(source_[std::size_t(y) * stride() + x]);
    restore();
}

std::uint32_t PixelLayer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return pixels_[std::size_t(y) * stride() + std::size_t(x)];
}

std::uint32_t PixelLayer::sourcePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return source_[std::size_t(y) * stride() + std::size_t(x)];
}

void PixelLayer::changed(const PixelBox& box) {
    if (box.empty()) return;
    ++revision_;
    dirty_ = dirty_.merged(box);
}

void PixelLayer::makeTransparent() {
    if (!pixels_) return;
    bool any = false;
    for (int y = 0; y < h_; ++y) {
        std::uint32_t* r = pixels_ + std::size_t(y) * stride();
        for (int x = 0; x < w_; ++x) {
            any |= (r[x] >> 24) != 0;
            r[x] &= 0x00ffffffu;
        }
    }
    covered_ = 0;
    if (any) changed({0, 0, w_, h_});
}

void PixelLayer::restore() {
    if (!pixels_) return;
    // The whole picture changes in general; comparing first would cost as much as copying.
    std::memcpy(pixels_, source_, std::size_t(pitch_) * std::size_t(h_));
    covered_ = sourceCovered_;
    changed({0, 0, w_, h_});
}

void PixelLayer::stroke(Vec2 a, Vec2 b, float rx, float ry, std::uint32_t argb, bool insideSource) {
    if (!pixels_ || !(rx > 0) || !(ry > 0)) return;
    if (!std::isfinite(a.x + a.y + b.x + b.y + rx + ry)) return;
    // Measured in brush space, where the brush is the unit circle around a.
    const float sx = 1 / rx, sy = 1 / ry;
    const float dx = (b.x - a.x) * sx, dy = (b.y - a.y) * sy;
    const float len2 = dx * dx + dy * dy;
    const float inv = len2 > 0 ? 1 / len2 : 0;
    // Pixels whose centre (x + 0.5, y + 0.5) may lie within the swept brush.
    // (Clamped as floats first: a point far off the layer must not overflow an int.)
    const auto lo = [](float v, int n) { return int(std::ceil(std::clamp(v, -1.0f, float(n)))); };
    const auto hi = [](float v, int n) { return int(std::floor(std::clamp(v, -1.0f, float(n)))); };
    const int x0 = std::max(0, lo(std::min(a.x, b.x) - rx - 0.5f, w_));
    const int x1 = std::min(w_ - 1, hi(std::max(a.x, b.x) + rx - 0.5f, w_));
    const int y0 = std::max(0, lo(std::min(a.y, b.y) - ry - 0.5f, h_));
    const int y1 = std::min(h_ - 1, hi(std::max(a.y, b.y) + ry - 0.5f, h_));
    if (x0 > x1 || y0 > y1) return;

    const bool erase = (argb >> 24) == 0;
    const bool paintCovers = covered(argb);
    const float len = std::sqrt(len2);
    PixelBox box{w_, h_, 0, 0};
    std::int64_t delta = 0;
    // Where the row v crosses the swept brush (convex, so one span of u): the
    // union of the spans of its two end circles and of the band between them.
    // Empty when lo > hi.
    const float idx = dx != 0 ? 1 / dx : 0, idy = dy != 0 ? 1 / dy : 0;
    const auto span = [&](float v, float& lo, float& hi) {
        lo = 1e30f;
        hi = -1e30f;
        const auto circle = [&](float cu, float cv) {
            const float h = 1 - (v - cv) * (v - cv);
            if (h < 0) return;
            const float w = std::sqrt(h);
            lo = std::min(lo, cu - w);
            hi = std::max(hi, cu + w);
        };
        circle(0, 0);
        circle(dx, dy);
        if (!(len2 > 0)) return;
        // Along the segment 0 <= u*dx + v*dy <= len2, across it |u*dy - v*dx| <= len.
        float alo = -1e30f, ahi = 1e30f, clo = -1e30f, chi = 1e30f;
        if (dx != 0) {
            alo = -v * dy * idx;
            ahi = (len2 - v * dy) * idx;
            if (alo > ahi) std::swap(alo, ahi);
        } else if (v * dy < 0 || v * dy > len2) {
            return;
        }
        if (dy != 0) {
            clo = (v * dx - len) * idy;
            chi = (v * dx + len) * idy;
            if (clo > chi) std::swap(clo, chi);
        } else if (std::abs(v * dx) > len) {
            return;
        }
        const float blo = std::max(alo, clo), bhi = std::min(ahi, chi);
        if (blo <= bhi) {
            lo = std::min(lo, blo);
            hi = std::max(hi, bhi);
        }
    };
    // Brush units to pixel columns, clamped as floats so that no int overflows.
    const float left = float(x0) - 2, right = float(x1) + 2;
    // The drawing between two strokes leaves little of a layer in the caches:
    // the brush's rows are fetched all at once first, and arrive while the
    // spans of the first rows are worked out.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1 + 15; x += 16) {
            const std::size_t at = std::size_t(y) * stride() + std::size_t(std::min(x, x1));
            __builtin_prefetch(pixels_ + at, 1);
            __builtin_prefetch(source_ + at, 0);
        }
    const auto column = [&](float u) { return std::clamp(a.x + u * rx - 0.5f, left, right); };
    for (int y = y0; y <= y1; ++y) {
        const float v = (float(y) + 0.5f - a.y) * sy;
        float slo, shi;
        span(v, slo, shi);
        if (slo > shi) continue;
        // Pixels a little inside the span's ends are inside the brush
        // whatever the rounding, and those a little outside are out: only the
        // pixel or so at each end is tested on its own, and the result is the
        // same as testing every pixel.
        constexpr float kRim = 1e-3f;  // brush units: a margin far above float error
        const int ox0 = std::max(x0, int(std::floor(column(slo - kRim))));
        const int ox1 = std::min(x1, int(std::ceil(column(shi + kRim))));
        const int ix0 = std::max(ox0, int(std::ceil(column(slo + kRim))));
        const int ix1 = std::min(ox1, int(std::floor(column(shi - kRim))));
        std::uint32_t* r = pixels_ + std::size_t(y) * stride();
        const std::uint32_t* s = source_ + std::size_t(y) * stride();
        int first = -1, last = -1;
        const auto paint = [&](int x) {
            if (insideSource && !covered(s[x])) return;
            const std::uint32_t before = r[x];
            const std::uint32_t after = erase ? before & 0x00ffffffu : argb;
            if (after == before) return;
            r[x] = after;
            if (covered(s[x])) delta += int(erase ? 0 : paintCovers) - int(covered(before));
            if (first < 0) first = x;
            last = x;
        };
        const auto tested = [&](int x) {
            const float u = (float(x) + 0.5f - a.x) * sx;
            const float t = std::clamp((u * dx + v * dy) * inv, 0.0f, 1.0f);
            const float eu = u - t * dx, ev = v - t * dy;
            if (eu * eu + ev * ev <= 1.0f) paint(x);
        };
        if (ix0 > ix1) {
            for (int x = ox0; x <= ox1; ++x) tested(x);
        } else {
            for (int x = ox0; x < ix0; ++x) tested(x);
            const RunResult run =
                paintRun(r + ix0, s + ix0, ix1 - ix0 + 1, erase ? 0x00ffffffu : 0u,
                         erase ? 0u : argb, insideSource, !erase && paintCovers);
            delta += run.delta;
            // The dirty box takes the whole run when any of it changed.
            if (run.changed > 0) {
                if (first < 0) first = ix0;
                last = ix1;
            }
            for (int x = ix1 + 1; x <= ox1; ++x) tested(x);
        }
        if (first >= 0) {
            box.x0 = std::min(box.x0, first);
            box.x1 = std::max(box.x1, last + 1);
            box.y0 = std::min(box.y0, y);
            box.y1 = y + 1;
        }
    }
    covered_ += delta;
    changed(box);
}

float PixelLayer::coverage() const {
    return sourceCovered_ > 0 ? float(covered_) / float(sourceCovered_) : 0.0f;
}

void PixelLayer::uploaded(std::int64_t pixels, int rects) {
    uploadedPixels_ += pixels;
    uploadedRects_ += rects;
    uploadedRevision_ = revision_;
    dirty_ = {};
}

}  // namespace hs
