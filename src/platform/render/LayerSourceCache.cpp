// SPDX-License-Identifier: MIT
#include "platform/render/LayerSourceCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/io/Files.h"
#include "platform/render/PngFile.h"

namespace hs {

namespace {

/// PNG files straight into 0xAARRGGBB; any other picture through SDL_image.
std::shared_ptr<const LayerSource> decode(const std::string& data) {
    // Decoded straight into the layer's own rows.
    std::shared_ptr<LayerSource> png;
    const auto rows = [](void* user, int w, int h, std::size_t& stride) -> std::uint32_t* {
        auto& out = *static_cast<std::shared_ptr<LayerSource>*>(user);
        out = LayerSource::allocate(w, h);
        if (!out) return nullptr;
        stride = std::size_t(out->pitch()) / 4;
        return out->rows();
    };
    if (readPngData(data, rows, &png)) {
        png->finish();
        return png;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return nullptr;
    SDL_LockSurface(converted);
    auto source = LayerSource::make(converted->w, converted->h,
                                    static_cast<const std::uint32_t*>(converted->pixels),
                                    std::size_t(converted->pitch));
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return source;
}

}  // namespace

LayerSourceCache& LayerSourceCache::shared() {
    static LayerSourceCache cache(std::size_t(32) << 20);
    return cache;
}

std::shared_ptr<const LayerSource> LayerSourceCache::get(const std::string& file) {
    std::optional<std::string> data = Files::read(file);
    if (!data) return nullptr;
    std::promise<std::shared_ptr<const LayerSource>> promise;
    Ready ready;
    bool mine = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(file);
        if (it != entries_.end() && it->second.data == *data) {
            it->second.used = ++clock_;
            ready = it->second.source;
        } else {
            if (it != entries_.end()) {
                bytes_ -= it->second.bytes;
                entries_.erase(it);
            }
            Entry& e = entries_[file];
            e.data = *data;
            e.source = ready = promise.get_future().share();
            e.used = ++clock_;
            mine = true;
        }
    }
    if (!mine) return ready.get();  // decoded already, or by another thread now
    auto source = decode(*data);
    promise.set_value(source);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(file);
    // Another thread may have replaced the entry since (the file changed).
    if (it == entries_.end() || it->second.data != *data) return source;
    if (!source) {
        entries_.erase(it);
        return source;
    }
    it->second.bytes = source->bytes();
    bytes_ += it->second.bytes;
    trim(file);
    return source;
}

void LayerSourceCache::trim(const std::string& keep) {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first != keep && it->second.bytes > 0 &&
                (oldest == entries_.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == entries_.end()) return;
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

void LayerSourceCache::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Pictures still being decoded stay: their threads fill them in.
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.bytes > 0) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

std::size_t LayerSourceCache::bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

}  // namespace hs
