// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace hs {

class PixelLayer;

/// What DrawContext keeps of each pixel layer it draws (erase masks): a
/// surface over the layer's own pixels for drawing at their size, a copy
/// scaled to the drawn size otherwise, and a streaming texture for turned
/// drawing. Each is brought up to date by copying only the layer's dirty box,
/// or everything when it holds an older revision than the layer last uploaded.
/// Textures belong to the SDL renderer: clear() before it goes.
class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    /// A surface (straight alpha, blending) of the layer at w x h pixels:
    /// the layer's own pixels at their size, else a nearest-pixel copy.
    /// nullptr for an empty layer.
    SDL_Surface* surface(PixelLayer& layer, int w, int h, std::uint64_t frame);
    /// A texture of the layer at its own size; nullptr without a renderer.
    SDL_Texture* texture(PixelLayer& layer, std::uint64_t frame);
    /// Forgets layers not drawn in the last 120 frames.
    void endFrame(std::uint64_t frame);
    void clear();

private:
    struct Entry {
        std::uint64_t uid = 0;
        std::uint64_t used = 0;
        // The layer's shape when the surfaces were made.
        int w = 0, h = 0;
        const void* pixels = nullptr;
        SDL_Surface* own = nullptr;  // over the layer's pixels, no copy
        SDL_Surface* copy = nullptr;
        std::vector<int> xs, ys;  // layer column / row that each copy pixel shows
        std::uint64_t copyRevision = 0;
        SDL_Texture* tex = nullptr;
        std::uint64_t texRevision = 0;
    };
    Entry& entry(PixelLayer& layer, std::uint64_t frame);
    static void release(Entry& e);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;  // a handful at most
};

}  // namespace hs
