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

/// What a run of pixels gave: whether any changed, and by how much the
/// count of covered pixels went up.
struct RunResult {
    bool changed = false;
    int delta = 0;
};

/// Paints the pixels [0, n) of a row where the brush covers them all: each
/// becomes (pixel & keep) | paint, only where the source is covered (in1
/// is 1) when kInsideSource. Plain arithmetic without branches, so that the compiler
/// does several pixels at a time; unchanged pixels are stored again as they are.
template <bool kInsideSource>
RunResult paintRun(std::uint32_t* __restrict row, const std::uint8_t* __restrict in1, int n,
                   std::uint32_t keep, std::uint32_t paint, bool paintCovers) {
    // Only pixels covered in the source count. Painting a covering colour
    // gains those not covered before; erasing, or painting a faint colour,
    // loses those that were (every such pixel changes).
    const std::uint32_t flip = paintCovers ? ~0u : 0u;
    std::uint32_t diff = 0, count = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t before = row[x];
        const std::uint32_t in = 0u - std::uint32_t(in1[x]);
        const std::uint32_t was = 0u - std::uint32_t((before >> 24) > PixelLayer::kCoverageAlpha);
        std::uint32_t after = (before & keep) | paint;
        if constexpr (kInsideSource) after = (after & in) | (before & ~in);
        row[x] = after;
        diff |= after ^ before;
        count += in & (was ^ flip) & 1u;
    }
    return {diff != 0, paintCovers ? int(count) : -int(count)};
}

/// ceil and floor of a float well within the range of int, exactly (the
/// conversion truncates towards zero).
int ceilToInt(float c) {
    const int t = int(c);
    return t + int(float(t) < c);
}
int floorToInt(float c) {
    const int t = int(c);
    return t - int(float(t) > c);
}

/// Rows worked out at a time: the spans of a chunk are computed together.
constexpr int kSpanRows = 64;

/// Where rows cross a brush swept from (0, 0) to (dx, dy), in brush space
/// (the brush is the unit circle). The swept shape is convex, so each row v
/// crosses it in one span of u: the union of the spans of the two end circles
/// and of the band between them. Worked out for many rows at once without
/// branches, so that the compiler does several rows at a time.
class BrushSweep {
public:
    BrushSweep(float dx, float dy)
        : dx_(dx),
          dy_(dy),
          len2_(dx * dx + dy * dy),
          len_(std::sqrt(len2_)),
          idx_(dx != 0 ? 1 / dx : 0),
          idy_(dy != 0 ? 1 / dy : 0),
          band_(len2_ > 0),
          level_(dy == 0),
          upright_(dx == 0) {}

    /// lo[k] and hi[k] for the row v[k], empty when lo > hi; half[k]: half
    /// the span of the start circle alone (0 where the row misses it).
    void spans(const float* v, float* lo, float* hi, float* half, int n) const {
        if (upright_)
            level_ ? spansOf<true, true>(v, lo, hi, half, n)
                   : spansOf<true, false>(v, lo, hi, half, n);
        else
            level_ ? spansOf<false, true>(v, lo, hi, half, n)
                   : spansOf<false, false>(v, lo, hi, half, n);
    }

private:
    /// Upright (dx = 0) and level (dy = 0) strokes bound the band by rows
    /// alone; each case is its own loop, so that none of them branches.
    template <bool kUpright, bool kLevel>
    void spansOf(const float* __restrict v, float* __restrict lo, float* __restrict hi,
                 float* __restrict half, int n) const {
        constexpr float kFar = 1e30f;
        for (int k = 0; k < n; ++k) {
            const float vk = v[k];
            const float ha = 1 - vk * vk;
            const float wa = std::sqrt(std::max(ha, 0.0f));
            half[k] = wa;
            float l = ha >= 0 ? -wa : kFar, h = ha >= 0 ? wa : -kFar;
            const float vb = vk - dy_;
            const float hb = 1 - vb * vb;
            const float wb = std::sqrt(std::max(hb, 0.0f));
            l = hb >= 0 ? std::min(l, dx_ - wb) : l;
            h = hb >= 0 ? std::max(h, dx_ + wb) : h;
            // Along the segment 0 <= u*dx + v*dy <= len2, across it |u*dy - v*dx| <= len.
            float alo, ahi, clo, chi;
            const float along = vk * dy_;
            if constexpr (kUpright) {
                const bool all = (along >= 0) & (along <= len2_);
                alo = all ? -kFar : kFar;
                ahi = -alo;
            } else {
                const float p = -vk * dy_ * idx_, q = (len2_ - along) * idx_;
                alo = std::min(p, q);
                ahi = std::max(p, q);
            }
            const float across = vk * dx_;
            if constexpr (kLevel) {
                clo = std::abs(across) <= len_ ? -kFar : kFar;
                chi = -clo;
            } else {
                const float r = (across - len_) * idy_, s = (across + len_) * idy_;
                clo = std::min(r, s);
                chi = std::max(r, s);
            }
            const float blo = std::max(alo, clo), bhi = std::min(ahi, chi);
            const bool inBand = band_ & (blo <= bhi);
            lo[k] = inBand ? std::min(l, blo) : l;
            hi[k] = inBand ? std::max(h, bhi) : h;
        }
    }

    float dx_, dy_, len2_, len_, idx_, idy_;
    bool band_, level_, upright_;
};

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
    pixels_ = nullptr;
    shared_.reset();
    source_ = nullptr;
    inside_ = nullptr;
    w_ = h_ = pitch_ = 0;
    sourceCovered_ = covered_ = 0;
    dirty_ = {};
    ++revision_;
}

void PixelLayer::load(int w, int h, const std::uint32_t* argb, std::size_t srcPitch) {
    load(LayerSource::make(w, h, argb, srcPitch));
}

void PixelLayer::load(std::shared_ptr<const LayerSource> source) {
    clear();
    if (!source) return;
    w_ = source->width();
    h_ = source->height();
    pitch_ = source->pitch();
    pixels_ = static_cast<std::uint32_t*>(std::aligned_alloc(64, std::size_t(pitch_) * h_));
    source_ = source->pixels();
    inside_ = source->inside();
    sourceCovered_ = source->covered();
    shared_ = std::move(source);
    restore();
}

std::shared_ptr<LayerSource> LayerSource::allocate(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    std::shared_ptr<LayerSource> s(new LayerSource);
    s->w_ = w;
    s->h_ = h;
    // Rows on 64-byte boundaries: uploads from a misaligned buffer take a far
    // slower copy path in the C library on these machines.
    s->pitch_ = (w * 4 + 63) / 64 * 64;
    s->pixels_ = static_cast<std::uint32_t*>(std::aligned_alloc(64, std::size_t(s->pitch_) * h));
    // One byte a pixel: a stroke reads these instead of the source's four.
    const std::size_t flags = std::size_t(h) * std::size_t(s->pitch_ / 4);
    s->inside_ = static_cast<std::uint8_t*>(std::aligned_alloc(64, (flags + 63) / 64 * 64));
    return s;
}

void LayerSource::finish() {
    const std::size_t stride = std::size_t(pitch_) / 4;
    for (int y = 0; y < h_; ++y)  // the padding is 0: never covered
        std::memset(pixels_ + std::size_t(y) * stride + w_, 0,
                    std::size_t(pitch_) - std::size_t(w_) * 4);
    covered_ = 0;
    for (std::size_t i = 0, n = std::size_t(h_) * stride; i < n; ++i) {
        inside_[i] = hs::covered(pixels_[i]) ? 1 : 0;
        covered_ += inside_[i];
    }
}

std::shared_ptr<const LayerSource> LayerSource::make(int w, int h, const std::uint32_t* argb,
                                                     std::size_t srcPitch) {
    if (!argb) return nullptr;
    std::shared_ptr<LayerSource> s = allocate(w, h);
    if (!s) return nullptr;
    const auto* in = reinterpret_cast<const std::uint8_t*>(argb);
    for (int y = 0; y < h; ++y)
        std::memcpy(s->pixels_ + std::size_t(y) * std::size_t(s->pitch_ / 4),
                    in + std::size_t(y) * srcPitch, std::size_t(w) * 4);
    s->finish();
    return s;
}

LayerSource::~LayerSource() {
    std::free(pixels_);
    std::free(inside_);
}

std::size_t LayerSource::bytes() const {
    return std::size_t(pitch_) * std::size_t(h_) * 5 / 4;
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
    // A stroke that starts where the last one ended, with the same brush and
    // colour and nothing changed since, finds the pixels under its start
    // circle done already: they are skipped, and a brush that has not moved
    // has nothing to do at all.
    const bool continues = lastStroke_.revision == revision_ && lastStroke_.end == a &&
                           lastStroke_.rx == rx && lastStroke_.ry == ry &&
                           lastStroke_.argb == argb && lastStroke_.insideSource == insideSource;
    if (continues && a == b) return;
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
    PixelBox box{w_, h_, 0, 0};
    std::int64_t delta = 0;
    const BrushSweep sweep(dx, dy);
    // Brush units to pixel columns, clamped as floats so that no int overflows.
    const float left = float(x0) - 2, right = float(x1) + 2;
    // A frame drawn since the last change (the drawing side took it) leaves
    // little of the layer in the caches: then the brush's rows are fetched
    // all at once first, and arrive while the spans of the first rows are
    // worked out. Otherwise they are most likely still there from the last
    // stroke, and fetching would only cost time.
    if (uploadedRevision_ == revision_)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1 + 15; x += 16) {
                const std::size_t at = std::size_t(y) * stride() + std::size_t(std::min(x, x1));
                __builtin_prefetch(pixels_ + at, 1);
                __builtin_prefetch(inside_ + at, 0);
            }
    // Pixels a little inside a span's ends are inside the brush whatever the
    // rounding, and those a little outside are out: only a pixel whose centre
    // lies within that margin of an end (rarely any) is tested on its own,
    // and the result is the same as testing every pixel.
    constexpr float kRim = 1e-3f;  // brush units: a margin far above float error
    const auto column = [&](float u) { return std::clamp(a.x + u * rx - 0.5f, left, right); };
    float vs[kSpanRows], los[kSpanRows], his[kSpanRows], halves[kSpanRows];
    // Per row: the pixels [outLo, outHi] that may be under the brush, of
    // which [inLo, inHi] surely are, and [doneLo, doneHi] surely lie within
    // the start circle (empty unless the stroke continues the last one).
    int outLo[kSpanRows], outHi[kSpanRows], inLo[kSpanRows], inHi[kSpanRows];
    int doneLo[kSpanRows], doneHi[kSpanRows];
    const float skips = continues ? 1.0f : 0.0f;
    for (int top = y0; top <= y1; top += kSpanRows) {
        const int n = std::min(kSpanRows, y1 - top + 1);
        for (int k = 0; k < n; ++k) vs[k] = (float(top + k) + 0.5f - a.y) * sy;
        sweep.spans(vs, los, his, halves, n);
        for (int k = 0; k < n; ++k) {
            outLo[k] = std::max(x0, ceilToInt(column(los[k] - kRim)));
            outHi[k] = std::min(x1, floorToInt(column(his[k] + kRim)));
            inLo[k] = ceilToInt(column(los[k] + kRim));
            inHi[k] = floorToInt(column(his[k] - kRim));
            const float half = halves[k] * skips - kRim;
            doneLo[k] = half > 0 ? ceilToInt(column(-half)) : 1;  // 1 > 0: none
            doneHi[k] = half > 0 ? floorToInt(column(half)) : 0;
        }
        for (int k = 0; k < n; ++k) {
            const int ox0 = outLo[k], ox1 = outHi[k];
            if (ox0 > ox1) continue;  // an empty span too (lo > hi)
            const int ix0 = std::max(ox0, inLo[k]), ix1 = std::min(ox1, inHi[k]);
            const int y = top + k;
            const float v = vs[k];
            std::uint32_t* r = pixels_ + std::size_t(y) * stride();
            const std::uint8_t* s = inside_ + std::size_t(y) * stride();
            int first = -1, last = -1;
            const auto paint = [&](int x) {
                if (insideSource && !s[x]) return;
                const std::uint32_t before = r[x];
                const std::uint32_t after = erase ? before & 0x00ffffffu : argb;
                if (after == before) return;
                r[x] = after;
                if (s[x]) delta += int(erase ? 0 : paintCovers) - int(covered(before));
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
                const std::uint32_t keep = erase ? 0x00ffffffu : 0u, colour = erase ? 0u : argb;
                const bool gains = !erase && paintCovers;
                const auto run = [&](int from, int to) {
                    if (from > to) return;
                    const int n = to - from + 1;
                    const RunResult done =
                        insideSource ? paintRun<true>(r + from, s + from, n, keep, colour, gains)
                                     : paintRun<false>(r + from, s + from, n, keep, colour, gains);
                    delta += done.delta;
                    // The dirty box takes the whole run when any of it changed.
                    if (done.changed) {
                        if (first < 0) first = from;
                        last = to;
                    }
                };
                if (doneLo[k] > doneHi[k]) {
                    run(ix0, ix1);
                } else {
                    run(ix0, std::min(ix1, doneLo[k] - 1));
                    run(std::max(ix0, doneHi[k] + 1), ix1);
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
    }
    covered_ += delta;
    changed(box);
    lastStroke_ = {b, rx, ry, argb, insideSource, revision_};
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
