// SPDX-License-Identifier: MIT
#include "platform/render/LayerCache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/PixelLayer.h"

namespace hs {

namespace {

/// The box to bring a copy holding `held` up to date: the dirty box when it
/// holds what was last uploaded, else everything.
PixelBox toUpload(const PixelLayer& layer, std::uint64_t held) {
    if (held == layer.revision()) return {};
    if (held != 0 && held == layer.uploadedRevision()) return layer.dirty();
    return {0, 0, layer.width(), layer.height()};
}

}  // namespace

LayerCache::~LayerCache() {
    clear();
}

void LayerCache::release(Entry& e) {
    if (e.own) SDL_FreeSurface(e.own);
    if (e.copy) SDL_FreeSurface(e.copy);
    if (e.tex) SDL_DestroyTexture(e.tex);
    e.own = e.copy = nullptr;
    e.tex = nullptr;
    e.copyRevision = e.texRevision = 0;
}

void LayerCache::clear() {
    for (auto& e : entries_) release(e);
    entries_.clear();
}

void LayerCache::endFrame(std::uint64_t frame) {
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (frame - entries_[i].used > 120) {
            release(entries_[i]);
            entries_.erase(entries_.begin() + std::ptrdiff_t(i));
        }
}

LayerCache::Entry& LayerCache::entry(PixelLayer& layer, std::uint64_t frame) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.uid == layer.uid(); });
    if (it == entries_.end()) {
        entries_.emplace_back();
        it = entries_.end() - 1;
        it->uid = layer.uid();
    }
    Entry& e = *it;
    e.used = frame;
    if (e.w != layer.width() || e.h != layer.height() || e.pixels != layer.pixels()) {
        // The layer loaded another picture: everything made from the old one goes.
        release(e);
        e.w = layer.width();
        e.h = layer.height();
        e.pixels = layer.pixels();
    }
    return e;
}

SDL_Surface* LayerCache::surface(PixelLayer& layer, int w, int h, std::uint64_t frame) {
    if (layer.width() <= 0 || layer.height() <= 0 || w <= 0 || h <= 0) return nullptr;
    Entry& e = entry(layer, frame);
    if (w == layer.width() && h == layer.height()) {
        // Drawn at its own size: the layer's pixels are blitted as they are.
        if (!e.own) {
            e.own = SDL_CreateRGBSurfaceWithFormatFrom(layer.pixels(), e.w, e.h, 32, layer.pitch(),
                                                       SDL_PIXELFORMAT_ARGB8888);
            if (!e.own) return nullptr;
            SDL_SetSurfaceBlendMode(e.own, SDL_BLENDMODE_BLEND);
        }
        if (layer.revision() != layer.uploadedRevision()) layer.uploaded(0, 0);
        return e.own;
    }
    if (!e.copy || e.copy->w != w || e.copy->h != h) {
        if (e.copy) SDL_FreeSurface(e.copy);
        e.copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        e.copyRevision = 0;
        if (!e.copy) return nullptr;
        SDL_SetSurfaceBlendMode(e.copy, SDL_BLENDMODE_BLEND);
        // Each copy pixel shows the layer pixel under its centre, so a part
        // redone later matches exactly what a whole copy would show.
        e.xs.resize(std::size_t(w));
        e.ys.resize(std::size_t(h));
        for (int x = 0; x < w; ++x)
            e.xs[std::size_t(x)] = int((std::int64_t(2 * x + 1) * e.w) / (2 * std::int64_t(w)));
        for (int y = 0; y < h; ++y)
            e.ys[std::size_t(y)] = int((std::int64_t(2 * y + 1) * e.h) / (2 * std::int64_t(h)));
    }
    const PixelBox box = toUpload(layer, e.copyRevision);
    if (!box.empty()) {
        // Copy pixels that show a layer pixel of the box: the maps are
        // monotonic, so they form one rectangle of the copy.
        const auto cx0 = std::lower_bound(e.xs.begin(), e.xs.end(), box.x0) - e.xs.begin();
        const auto cx1 = std::lower_bound(e.xs.begin(), e.xs.end(), box.x1) - e.xs.begin();
        const auto cy0 = std::lower_bound(e.ys.begin(), e.ys.end(), box.y0) - e.ys.begin();
        const auto cy1 = std::lower_bound(e.ys.begin(), e.ys.end(), box.y1) - e.ys.begin();
        auto* out = static_cast<std::uint8_t*>(e.copy->pixels);
        for (auto y = cy0; y < cy1; ++y) {
            const std::uint32_t* in = layer.row(e.ys[std::size_t(y)]);
            auto* row = reinterpret_cast<std::uint32_t*>(out + y * e.copy->pitch);
            for (auto x = cx0; x < cx1; ++x) row[x] = in[e.xs[std::size_t(x)]];
        }
        layer.uploaded(box.area(), 1);
    }
    e.copyRevision = layer.revision();
    return e.copy;
}

SDL_Texture* LayerCache::texture(PixelLayer& layer, std::uint64_t frame) {
    if (!renderer_ || layer.width() <= 0 || layer.height() <= 0) return nullptr;
    Entry& e = entry(layer, frame);
    if (!e.tex) {
        e.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  e.w, e.h);
        e.texRevision = 0;
        if (!e.tex) return nullptr;
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    }
    const PixelBox box = toUpload(layer, e.texRevision);
    if (!box.empty()) {
        const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_UpdateTexture(e.tex, &r, layer.row(box.y0) + box.x0, layer.pitch());
        layer.uploaded(box.area(), 1);
    }
    e.texRevision = layer.revision();
    return e.tex;
}

}  // namespace hs
