// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteCatalog.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace hs {

class Files;
class LayerCache;
class PixelLayer;
class World;

/// Where an object's local units land in the window: pixel = origin + x * ax + y * ay
/// (local y up, window y down).
struct ScreenXform {
    Vec2 origin, ax, ay;
};

/// A rectangle in local units, y up.
struct LocalRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

enum class TextAlign { Left, Center, Right };

/// The drawing primitives behind Renderer and OverlayPainter, a texture cache
/// keyed by image path and a text cache keyed by (font, pixel size, align, text).
/// Two paths draw the same picture:
/// - software (headless runs, screenshots of them, and a window without an
///   accelerated renderer): SDL's software renderer on a 32-bit surface
///   (0xXXRRGGBB, 64-byte aligned rows), with copies blitted straight onto it
///   where SDL's own blits are slow;
/// - a device (SDL's accelerated renderer of a window): every image, text,
///   layer and particle is a textured quad; mask layers are render targets
///   composed with blend modes, and erase-mask layers streaming textures.
class DrawContext {
public:
    /// Loads these images now, several at a time (the start of a scene), so
    /// that the first frame that draws them does not read them one by one.
    void preload(const std::vector<std::string>& paths);
    /// Draws in software on a surface of w x h pixels, or with `device` (not
    /// owned) into its output of that size.
    DrawContext(int w, int h, SDL_Renderer* device = nullptr);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    /// New size in pixels. In software every cached texture is dropped (they
    /// belong to the old surface); a device keeps them.
    void resize(int w, int h);
    /// Drops every cached texture, text, font and layer copy and makes the
    /// surface anew (a device reset); images load again from their files when next drawn.
    void reset();
    int width() const { return w_; }
    int height() const { return h_; }
    /// Whether a device draws (else software).
    bool onDevice() const { return device_ != nullptr; }
    /// The frame's pixels: in software the surface drawn on; with a device
    /// the copy taken by the last capture() (nullptr before one).
    SDL_Surface* surface() const { return surface_; }
    /// With a device, reads the frame drawn so far back into surface() (call
    /// before presenting); in software there is nothing to do. False on failure.
    bool capture();

    /// Where assets come from and where faults go, for the frame about to be drawn.
    void bind(const Files& files, World* report);
    SpriteCatalog& catalog() { return catalog_; }

    void clear(Color c);
    /// Later drawing is clipped to the rectangle (nullptr: the whole surface).
    void clip(const PixelRect* r);
    /// A window rectangle, optionally with round corners (radius in pixels).
    void fillRect(const PixelRect& r, Color c, float radius = 0);
    /// An image of `size` units (0 on an axis: natural) placed by its pivot at the
    /// transform's origin; nine-sliced when asked and a border is known. An empty
    /// image is a plain rectangle of `size`; a missing one a magenta rectangle.
    void image(const Image& image, Vec2 size, const ScreenXform& xf, Color tint,
               bool sliced = false, const std::vector<float>* border = nullptr,
               const Vec2* pivot = nullptr);
    /// A pixel layer (an erase mask) placed like an image: `pivot` and `ppu`
    /// as in sprites.json. Only what changed since it was last drawn is copied.
    void layer(PixelLayer& layer, Vec2 pivot, float ppu, const ScreenXform& xf);
    /// An image at its natural size placed by the transform, for many small
    /// copies that change size, angle and alpha every frame (particles): drawn
    /// texel by texel onto the surface (nearest texel), never through copies
    /// cached per size. An empty image is a white square of 0.1 units.
    void particle(const Image& image, const ScreenXform& xf, Color tint);
    /// Drawing until endMask() goes to an offscreen layer over the mask image's
    /// bounds on screen (within the clip); endMask() multiplies the layer by the
    /// mask's alpha, drawn as image() would draw it, and blends it onto the
    /// frame. False (and nothing to end) when none of the mask is in the clip.
    /// Layers do not nest; only images and particles belong in one.
    bool beginMask(const Image& mask, Vec2 size, const ScreenXform& xf);
    void endMask();
    /// System font files tried, in order, when a font asset is missing or
    /// damaged (a log line names the one used); with none that opens, text is
    /// not drawn and one @error names the font.
    void setFallbackFonts(std::vector<std::string> paths);
    /// Text of `size` units line height, anchored at the origin (vertically centred).
    void text(const std::string& text, const std::string& font, float size, float pixelsPerUnit,
              TextAlign align, const ScreenXform& xf, Color color);
    /// Drops text that was not drawn for a while (call once per frame).
    void endFrame();

    /// The frame as a PNG file (with a device: as last captured).
    bool savePng(const std::string& path) const;
    /// 0xAARRGGBB at a pixel (0 outside; with a device: as last captured).
    std::uint32_t pixel(int x, int y) const;

private:
    /// An RLE-encoded copy at one drawn size: opaque runs are copied and only
    /// the soft edges blended, several times faster than SDL's blended blit.
    struct Copy {
        int w = 0, h = 0;
        std::uint32_t tint = 0xffffffff;  // ARGB, multiplied in
        SDL_Surface* rle = nullptr;
        std::uint64_t used = 0;
    };
    struct Texture {
        std::string path;
        SDL_Surface* pixels = nullptr;  // as loaded, the source of the copies
        SDL_Texture* tex = nullptr;     // turned, tinted, sliced; nullptr: missing
        int w = 0, h = 0;
        bool opaque = false;  // no see-through pixel: a device draws it without blending
        std::vector<Copy> copies;
        std::uint64_t scene = 0;  // the last scene that held it (PictureBudget::scene)
        bool dropped = false;     // let go to make room: read again when next drawn
    };
    struct TextEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };

    void create();
    void destroy();
    /// The frame buffer in memory: software's surface, a device's capture.
    void makeSurface();
    /// A render target of at least w x h pixels for mask layers (made anew when smaller).
    bool target(SDL_Texture*& tex, int w, int h);
    bool beginDeviceMask(const Image& mask, Vec2 size, const ScreenXform& xf);
    void endDeviceMask();
    Texture& texture(const Image& image);
    /// A picture file's bytes and its size by its header; safe on any thread.
    struct Read {
        std::string bytes;
        int w = 0, h = 0;
        std::string problem;      // set: nothing to decode
        bool overBudget = false;  // refused for the scene's budget alone
    };
    Read read(const std::string& path) const;
    /// Counts a picture read for the running scene (PictureBudget); on refusal
    /// the read's problem says why.
    void admit(const std::string& path, Read& r);
    /// Decodes what read() read; safe on any thread.
    void decode(const std::string& path, Read& r, SDL_Surface*& out) const;
    /// Holds a texture for the running scene: a picture cached by an earlier
    /// scene counts again in this one's budget (let go when it does not fit).
    void hold(Texture& t);
    /// Lets go of the cached pictures that the running scene has not held,
    /// once the cache holds more than a scene may.
    void dropUnheld(const std::vector<std::string>& keep);
    /// Frees a texture's pixels but keeps its slot, to be read again when drawn.
    void drop(Texture& t);
    /// Whether a cached texture is drawn as it is: not dropped, or dropped
    /// (refused) in this same scene, which then shows it missing.
    bool usable(const Texture& t) const { return !t.dropped || t.scene == scene_; }
    /// Makes a loaded image drawable (the renderer's thread).
    void adopt(Texture& t, SDL_Surface* argb);
    void freeTexture(Texture& t);
    void tint(SDL_Texture* tex, Color c);
    /// tint() for an image, which a device draws without blending when it
    /// and its tint are wholly opaque (a backdrop: far less for a GPU to do).
    void tint(Texture& t, Color c);
    /// `source`: the image `tex` shows, whose pixels software may draw
    /// straight onto the surface (RLE copies of a whole image, turned images).
    void blit(SDL_Texture* tex, const void* src, const LocalRect& r, const ScreenXform& xf,
              Texture* source = nullptr);
    bool directBlit(Texture& t, int x, int y, int w, int h);
    /// Draws an image (or the `src` part of it, an SDL_Rect) straight onto the
    /// surface, sampled as a GPU samples it (particles, turned images). False: leave it to SDL.
    bool rasterize(const Texture& t, const void* src, const LocalRect& r, const ScreenXform& xf);
    SDL_Surface* makeCopy(const Texture& t, int w, int h, std::uint32_t tint) const;
    /// Draws what the SDL renderer has queued, before drawing on the surface directly.
    void flush();
    void nineSlice(Texture& t, const std::array<float, 4>& border, float ppu, const LocalRect& r,
                   const ScreenXform& xf);
    /// Where an image of `size` units lies around its pivot, in local units.
    LocalRect localRect(const Image& image, Vec2 size, const Vec2* pivot);
    _TTF_Font* font(const std::string& path, int px);
    void report(const std::string& text);

    int w_, h_;
    int pitch_ = 0;
    void* pixels_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // software's own, or the device
    SDL_Renderer* device_ = nullptr;
    SDL_Texture* white_ = nullptr;  // 1x1, for plain rectangles that turn

    const Files* files_ = nullptr;
    World* report_ = nullptr;
    std::uint64_t scene_ = 0;  // the running scene's PictureBudget::scene, at bind()
    std::int64_t cachedPixels_ = 0;
    SpriteCatalog catalog_;
    std::string boundRoot_;
    std::vector<Texture> textures_;
    std::unordered_map<std::string, int> textureIndex_;
    std::unordered_map<std::string, _TTF_Font*> fonts_;
    std::unordered_set<std::string> fontReported_;
    std::vector<std::string> fallbackFonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unique_ptr<LayerCache> layers_;
    std::string key_;  // reused for text lookups
    std::uint64_t frame_ = 0;
    bool ttf_ = false;
    std::vector<int> rects_;           // reused rows of a rounded rectangle (x, y, w, h)
    std::uint32_t tint_ = 0xffffffff;  // ARGB of the image being drawn
    bool queued_ = false;              // the SDL renderer holds commands not yet drawn
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};  // x, y, w, h while clipped_

    // The mask layer being drawn (beginMask .. endMask).
    SDL_Texture* layer_ = nullptr;      // render target, grown as needed
    SDL_Texture* maskLayer_ = nullptr;  // with a device: the mask's own target
    int layerW_ = 0, layerH_ = 0;
    bool inLayer_ = false;
    int layerRect_[4] = {0, 0, 0, 0};  // x, y, w, h in the frame
    Vec2 layerOffset_;                 // subtracted from every origin while in a layer
    std::vector<std::uint32_t> maskPixels_, layerPixels_;
};

}  // namespace hs
