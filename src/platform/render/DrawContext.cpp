// SPDX-License-Identifier: MIT
#include "platform/render/DrawContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/core/Services.h"
#include "platform/core/Threads.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/render/LayerCache.h"
#include "platform/render/Picture.h"
#include "platform/render/PictureBudget.h"
#include "platform/render/PixelLayer.h"
#include "platform/render/PngFile.h"

namespace hs {

namespace {

const Files& noFiles() {
    static const Files files;
    return files;
}

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

DrawContext::DrawContext(int w, int h, SDL_Renderer* device)
    : w_(std::max(w, 1)),
      h_(std::max(h, 1)),
      device_(device),
      catalog_(noFiles()),
      // Tried when a font asset does not load, so that text still shows
      // (desktop Linux, then Android's own font).
      fallbackFonts_{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                     "/system/fonts/Roboto-Regular.ttf"} {
    ttf_ = TTF_Init() == 0;
    create();
}

DrawContext::~DrawContext() {
    destroy();
    if (ttf_) TTF_Quit();
}

void DrawContext::makeSurface() {
    // Rows start on 64-byte boundaries: copies from a misaligned buffer take a
    // much slower path in the C library on these machines.
    pitch_ = (w_ * 4 + 63) / 64 * 64;
    pixels_ = std::aligned_alloc(64, std::size_t(pitch_) * std::size_t(h_));
    surface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels_, w_, h_, 32, pitch_, SDL_PIXELFORMAT_XRGB8888);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // presented as it is
}

void DrawContext::create() {
    if (device_) {
        // The device's output is the frame; a copy in memory only for captures.
        renderer_ = device_;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        makeSurface();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(one, nullptr, 0xffffffffu);
    white_ = SDL_CreateTextureFromSurface(renderer_, one);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(one);
    layers_ = std::make_unique<LayerCache>(renderer_);
}

void DrawContext::freeTexture(Texture& t) {
    cachedPixels_ -= std::int64_t(t.w) * t.h;
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    for (auto& c : t.copies) SDL_FreeSurface(c.rle);
    t = Texture{};
}

void DrawContext::destroy() {
    for (auto& t : textures_) freeTexture(t);
    textures_.clear();
    textureIndex_.clear();
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.tex);
    texts_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
    layers_.reset();  // its textures belong to the renderer
    if (layer_) SDL_DestroyTexture(layer_);
    if (maskLayer_) SDL_DestroyTexture(maskLayer_);
    layer_ = maskLayer_ = nullptr;
    layerW_ = layerH_ = 0;
    inLayer_ = false;
    layerOffset_ = {};
    if (renderer_ && renderer_ != device_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    std::free(pixels_);
    pixels_ = nullptr;
}

void DrawContext::resize(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == w_ && h == h_) return;
    if (device_) {
        // The device's textures do not depend on the output's size; an old
        // capture does.
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        std::free(pixels_);
        pixels_ = nullptr;
        w_ = w;
        h_ = h;
        return;
    }
    destroy();
    w_ = w;
    h_ = h;
    create();
}

void DrawContext::setFallbackFonts(std::vector<std::string> paths) {
    fallbackFonts_ = std::move(paths);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    fontReported_.clear();
}

void DrawContext::reset() {
    destroy();
    create();
}

void DrawContext::bind(const Files& files, World* report) {
    report_ = report;
    scene_ = report ? report->services().state<PictureBudget>().scene() : 0;
    if (files_ == &files && boundRoot_ == files.assetRoot()) return;
    // Another asset folder: what was cached came from the old one.
    const bool first = files_ == nullptr;
    files_ = &files;
    boundRoot_ = files.assetRoot();
    catalog_.rebind(files);
    if (!first) {
        for (auto& t : textures_) freeTexture(t);
        textures_.clear();
        textureIndex_.clear();
    }
    if (report_ && !catalog_.problem().empty()) report_->error(catalog_.problem());
}

void DrawContext::report(const std::string& text) {
    if (report_) report_->error(text);
}

void DrawContext::clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderClear(renderer_);
    queued_ = true;
}

void DrawContext::clip(const PixelRect* r) {
    clipped_ = r != nullptr;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = int(std::lround(r->x)), y0 = int(std::lround(r->y));
    const SDL_Rect rect{x0, y0, int(std::lround(r->x + r->w)) - x0,
                        int(std::lround(r->y + r->h)) - y0};
    // Kept for the copies drawn straight onto the surface, which SDL's clip does not reach.
    clip_[0] = rect.x, clip_[1] = rect.y, clip_[2] = rect.w, clip_[3] = rect.h;
    SDL_RenderSetClipRect(renderer_, &rect);
}

void DrawContext::fillRect(const PixelRect& r, Color c, float radius) {
    const Uint8 a = channel(c.a);
    if (a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), a);
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    const int w = int(std::lround(r.x + r.w)) - x0, h = int(std::lround(r.y + r.h)) - y0;
    if (w <= 0 || h <= 0) return;
    const int rad = std::min({int(std::lround(radius)), w / 2, h / 2});
    if (rad <= 0) {
        const SDL_Rect rect{x0, y0, w, h};
        SDL_RenderFillRect(renderer_, &rect);
        queued_ = true;
        return;
    }
    // A rounded rectangle as rows that never overlap, so a translucent colour
    // blends once everywhere.
    rects_.clear();
    for (int i = 0; i < rad; ++i) {
        const float dy = float(rad) - float(i) - 0.5f;
        const int inset =
            int(std::lround(float(rad) - std::sqrt(std::max(0.0f, float(rad * rad) - dy * dy))));
        rects_.insert(rects_.end(), {x0 + inset, y0 + i, w - 2 * inset, 1});
        rects_.insert(rects_.end(), {x0 + inset, y0 + h - 1 - i, w - 2 * inset, 1});
    }
    rects_.insert(rects_.end(), {x0, y0 + rad, w, h - 2 * rad});
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    SDL_RenderFillRects(renderer_, reinterpret_cast<const SDL_Rect*>(rects_.data()),
                        int(rects_.size() / 4));
    queued_ = true;
}

DrawContext::Read DrawContext::read(const std::string& path) const {
    // Runs on helper threads too (preload): it touches no member but files_.
    Read r;
    const Files& files = files_ ? *files_ : noFiles();
    std::string why;
    auto bytes = files.readAsset(path, Files::kMaxMedia, &why);
    if (!bytes) {
        r.problem = why == "not found"
                        ? "image not found: " + path
                        : "image " + path + " cannot be read: " + Files::bareReason(why);
        return r;
    }
    r.bytes = std::move(*bytes);
    if (!pictureSize(r.bytes, r.w, r.h, why))
        r.problem = "image " + path + " cannot be read: " + why;
    return r;
}

void DrawContext::admit(const std::string& path, Read& r) {
    if (!r.problem.empty() || !report_) return;
    // A picture that is too large by itself says so when it is decoded.
    if (pictureSizeProblem(r.w, r.h)) return;
    std::string why;
    if (report_->services().state<PictureBudget>().take(path, r.w, r.h, why)) return;
    r.problem = "image " + path + " cannot be read: " + why;
    r.overBudget = true;
    r.bytes.clear();
}

void DrawContext::decode(const std::string& path, Read& r, SDL_Surface*& out) const {
    // Runs on helper threads too (preload): it touches nothing but r and out.
    out = nullptr;
    if (!r.problem.empty()) return;
    // Decoded straight into the surface the texture is made from.
    const auto rows = [](void* user, int w, int h, std::size_t& stride) -> std::uint32_t* {
        auto& s = *static_cast<SDL_Surface**>(user);
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        stride = std::size_t(s->pitch) / 4;
        return static_cast<std::uint32_t*>(s->pixels);
    };
    std::string why;
    if (!decodePicture(r.bytes, rows, &out, why)) {
        if (out) SDL_FreeSurface(out);
        out = nullptr;
        r.problem = "image " + path + " cannot be read: " + why;
    }
    r.bytes = std::string();
}

void DrawContext::hold(Texture& t) {
    if (t.scene == scene_) return;
    t.scene = scene_;
    if (!report_ || t.w <= 0 || t.dropped) return;
    std::string why;
    if (report_->services().state<PictureBudget>().take(t.path, t.w, t.h, why)) return;
    drop(t);  // tried again in a later scene
    t.scene = scene_;
    report("image " + t.path + " cannot be read: " + why);
}

void DrawContext::drop(Texture& t) {
    const std::string path = t.path;
    freeTexture(t);
    t.path = path;
    t.dropped = true;
}

void DrawContext::dropUnheld(const std::vector<std::string>& keep) {
    if (cachedPixels_ <= kMaxScenePixels) return;
    // The earlier scenes' pictures are read again if they are drawn again.
    for (Texture& t : textures_)
        if (t.w > 0 && t.scene != scene_ &&
            std::find(keep.begin(), keep.end(), t.path) == keep.end())
            drop(t);
}

void DrawContext::adopt(Texture& t, SDL_Surface* argb) {
    t.scene = scene_;
    t.dropped = false;
    if (!argb) return;
    t.tex = SDL_CreateTextureFromSurface(renderer_, argb);
    t.w = argb->w;
    t.h = argb->h;
    cachedPixels_ += std::int64_t(t.w) * t.h;
    t.opaque = true;
    for (int y = 0; y < argb->h && t.opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if (row[x] >> 24 != 0xff) {
                t.opaque = false;
                break;
            }
    }
    if (t.tex) {
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    }
    if (t.tex && !device_) {
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);  // copied as it is
        t.pixels = argb;
    } else {
        // A device keeps the pixels itself; a reset reads the file again.
        SDL_FreeSurface(argb);
    }
}

void DrawContext::preload(const std::vector<std::string>& paths) {
    dropUnheld(paths);
    std::vector<std::string> todo;
    for (const auto& p : paths) {
        if (p.empty() || std::find(todo.begin(), todo.end(), p) != todo.end()) continue;
        if (auto it = textureIndex_.find(p); it != textureIndex_.end()) {
            Texture& t = textures_[std::size_t(it->second)];
            if (usable(t)) {
                hold(t);
                continue;
            }
        }
        todo.push_back(p);
    }
    if (todo.empty()) return;
    // Reading and decoding PNGs is most of a scene's start: spread over the
    // cores. Counted against the scene's budget between, in the scene's order.
    std::vector<Read> reads(todo.size());
    std::vector<SDL_Surface*> surfaces(todo.size(), nullptr);
    const auto spread = [&](const std::function<void(std::size_t)>& job) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < todo.size();) job(i);
        };
        const unsigned cores = hardwareThreads();
        const std::size_t helpers = std::min<std::size_t>({cores, todo.size(), 8}) - 1;
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
        for (auto& th : threads) th.join();
    };
    spread([&](std::size_t i) { reads[i] = read(todo[i]); });
    for (std::size_t i = 0; i < todo.size(); ++i) admit(todo[i], reads[i]);
    spread([&](std::size_t i) { decode(todo[i], reads[i], surfaces[i]); });
    for (std::size_t i = 0; i < todo.size(); ++i) {
        if (!reads[i].problem.empty()) report(reads[i].problem);
        Texture t;
        t.path = todo[i];
        adopt(t, surfaces[i]);
        t.dropped = reads[i].overBudget;
        if (auto it = textureIndex_.find(t.path); it != textureIndex_.end()) {
            textures_[std::size_t(it->second)] = std::move(t);  // a dropped one, read again
        } else {
            textureIndex_.emplace(t.path, int(textures_.size()));
            textures_.push_back(std::move(t));
        }
    }
}

DrawContext::Texture& DrawContext::texture(const Image& image) {
    // The slot remembered in the image is a hint: it is checked against the
    // path, since another renderer (or a resize) may have filled it differently.
    int slot = -1;
    if (image.texture >= 0 && std::size_t(image.texture) < textures_.size() &&
        textures_[std::size_t(image.texture)].path == image.path) {
        slot = image.texture;
    } else if (auto it = textureIndex_.find(image.path); it != textureIndex_.end()) {
        slot = image.texture = it->second;
    }
    if (slot >= 0 && usable(textures_[std::size_t(slot)])) {
        Texture& t = textures_[std::size_t(slot)];
        hold(t);
        return t;
    }
    Texture t;
    t.path = image.path;
    Read r = read(image.path);
    admit(image.path, r);
    SDL_Surface* argb = nullptr;
    decode(image.path, r, argb);
    if (!r.problem.empty()) report(r.problem);
    adopt(t, argb);
    t.dropped = r.overBudget;
    if (slot >= 0) {
        textures_[std::size_t(slot)] = std::move(t);  // dropped earlier, read again
        return textures_[std::size_t(slot)];
    }
    slot = int(textures_.size());
    textures_.push_back(std::move(t));
    textureIndex_.emplace(image.path, slot);
    image.texture = slot;
    return textures_.back();
}

void DrawContext::tint(SDL_Texture* tex, Color c) {
    tint_ = std::uint32_t(channel(c.a)) << 24 | std::uint32_t(channel(c.r)) << 16 |
            std::uint32_t(channel(c.g)) << 8 | channel(c.b);
    SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(tex, channel(c.a));
}

void DrawContext::tint(Texture& t, Color c) {
    tint(t.tex, c);
    if (device_)
        SDL_SetTextureBlendMode(
            t.tex, t.opaque && tint_ >> 24 == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void DrawContext::flush() {
    if (!queued_) return;
    SDL_RenderFlush(renderer_);
    queued_ = false;
}

SDL_Surface* DrawContext::makeCopy(const Texture& t, int w, int h, std::uint32_t tint) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (w == t.w && h == t.h)
        SDL_BlitSurface(t.pixels, nullptr, s, nullptr);  // t.pixels does not blend: a copy
    else
        SDL_SoftStretchLinear(t.pixels, nullptr, s, nullptr);
    if (tint != 0xffffffffu) {
        // The tint multiplied in once, as SDL's colour and alpha modulation would.
        const std::uint32_t m[4] = {tint & 0xff, tint >> 8 & 0xff, tint >> 16 & 0xff, tint >> 24};
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                         std::ptrdiff_t(y) * s->pitch);
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = row[x], out = 0;
                for (int c = 0; c < 4; ++c)
                    out |= ((p >> (8 * c) & 0xff) * m[c] + 127) / 255 << (8 * c);
                row[x] = out;
            }
        }
    }
    // A copy without a single see-through pixel (a backdrop) is a plain copy
    // onto the frame: no blending, and no run-length pass that would find one run.
    const bool opaque = t.opaque && tint >> 24 == 0xff;
    SDL_SetSurfaceBlendMode(s, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!opaque) SDL_SetSurfaceRLE(s, 1);
    return s;
}

bool DrawContext::directBlit(Texture& t, int x, int y, int w, int h) {
    // Far larger than the window (zoomed in): not worth a copy of that size.
    // In a mask layer the renderer's target is not the surface.
    if (inLayer_ || !t.pixels || std::int64_t(w) * h > std::int64_t(4) * w_ * h_) return false;
    Copy* copy = nullptr;
    for (auto& c : t.copies)
        if (c.w == w && c.h == h && c.tint == tint_) copy = &c;
    if (!copy) {
        SDL_Surface* s = makeCopy(t, w, h, tint_);
        if (!s) return false;
        // A few sizes and tints per image; one that changes every frame (a
        // tween) replaces the copy used least recently.
        constexpr std::size_t kMaxCopies = 8;
        if (t.copies.size() < kMaxCopies) {
            t.copies.push_back({w, h, tint_, s, frame_});
            copy = &t.copies.back();
        } else {
            copy = &*std::min_element(t.copies.begin(), t.copies.end(),
                                      [](const Copy& a, const Copy& b) { return a.used < b.used; });
            SDL_FreeSurface(copy->rle);
            *copy = {w, h, tint_, s, frame_};
        }
    }
    copy->used = frame_;
    flush();
    if (clipped_) {
        const SDL_Rect c{clip_[0], clip_[1], clip_[2], clip_[3]};
        SDL_SetClipRect(surface_, &c);
    } else {
        SDL_SetClipRect(surface_, nullptr);
    }
    SDL_Rect dst{x, y, w, h};
    SDL_BlitSurface(copy->rle, nullptr, surface_, &dst);
    return true;
}

void DrawContext::blit(SDL_Texture* tex, const void* srcRect, const LocalRect& r,
                       const ScreenXform& xf, Texture* source) {
    const auto* src = static_cast<const SDL_Rect*>(srcRect);
    const Vec2 o = xf.origin - layerOffset_, ax = xf.ax, ay = xf.ay;
    if (std::fabs(ax.y) <= 1e-4f * std::fabs(ax.x) && std::fabs(ay.x) <= 1e-4f * std::fabs(ay.y)) {
        // Not turned: whole pixels, rounded at each edge so that neighbouring
        // pieces (nine-slice, tiles) meet without gaps.
        float xa = o.x + ax.x * r.x0, xb = o.x + ax.x * r.x1;
        float ya = o.y + ay.y * r.y1, yb = o.y + ay.y * r.y0;
        int flip = SDL_FLIP_NONE;
        if (xa > xb) std::swap(xa, xb), flip |= SDL_FLIP_HORIZONTAL;
        if (ya > yb) std::swap(ya, yb), flip |= SDL_FLIP_VERTICAL;
        const int x0 = int(std::lround(xa)), y0 = int(std::lround(ya));
        const SDL_Rect dst{x0, y0, int(std::lround(xb)) - x0, int(std::lround(yb)) - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (tex == white_) {  // a plain rectangle: a fill is far cheaper than a stretched blit
            const Uint8 a = Uint8(tint_ >> 24);
            SDL_SetRenderDrawBlendMode(renderer_,
                                       a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Uint8(tint_ >> 16), Uint8(tint_ >> 8), Uint8(tint_),
                                   a);
            SDL_RenderFillRect(renderer_, &dst);
            queued_ = true;
            return;
        }
        if (source && !src && flip == SDL_FLIP_NONE &&
            directBlit(*source, dst.x, dst.y, dst.w, dst.h))
            return;
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer_, tex, src, &dst);
        else
            SDL_RenderCopyEx(renderer_, tex, src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        queued_ = true;
        return;
    }
    // Turned, in software: drawn as a GPU would (SDL's own turned copies differ).
    if (source && source->pixels && !inLayer_ && rasterize(*source, src, r, xf)) return;
    // Turned: the x axis gives the angle (clockwise on screen, y down) and
    // the x scale; the y axis's part across it gives the y scale and a flip.
    const float sx = std::hypot(ax.x, ax.y);
    if (sx < 1e-6f) return;
    const float angle = std::atan2(ax.y, ax.x);
    const float sy = ay.x * std::sin(angle) - ay.y * std::cos(angle);
    float ya = o.y - r.y1 * sy, yb = o.y - r.y0 * sy;
    int flip = SDL_FLIP_NONE;
    if (ya > yb) std::swap(ya, yb), flip |= SDL_FLIP_VERTICAL;
    const float left = o.x + r.x0 * sx;
    const SDL_FRect dst{left, ya, (r.x1 - r.x0) * sx, yb - ya};
    if (dst.w <= 0 || dst.h <= 0) return;
    const SDL_FPoint centre{o.x - left, o.y - ya};
    SDL_RenderCopyExF(renderer_, tex, src, &dst, double(angle) * 180.0 / double(kPi), &centre,
                      SDL_RendererFlip(flip));
    queued_ = true;
}

void DrawContext::nineSlice(Texture& tx, const std::array<float, 4>& b, float ppu,
                            const LocalRect& r, const ScreenXform& xf) {
    SDL_Texture* tex = tx.tex;
    const int tw = tx.w, th = tx.h;
    // Source columns and rows in image pixels (rows from the top).
    const float l = std::clamp(b[0], 0.0f, float(tw)), t = std::clamp(b[1], 0.0f, float(th));
    const float rr = std::clamp(b[2], 0.0f, float(tw) - l),
                bb = std::clamp(b[3], 0.0f, float(th) - t);
    const int sx[4] = {0, int(l), tw - int(rr), tw};
    const int sy[4] = {0, int(t), th - int(bb), th};
    // The corners keep their size in units, shrunk together when the
    // rectangle is smaller than both borders.
    float bl = l / ppu, br = rr / ppu, bt = t / ppu, bbot = bb / ppu;
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (bl + br > w && bl + br > 0) {
        const float k = w / (bl + br);
        bl *= k, br *= k;
    }
    if (bt + bbot > h && bt + bbot > 0) {
        const float k = h / (bt + bbot);
        bt *= k, bbot *= k;
    }
    const float dx[4] = {r.x0, r.x0 + bl, r.x1 - br, r.x1};
    const float dy[4] = {r.y1, r.y1 - bt, r.y0 + bbot, r.y0};  // top down
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (src.w <= 0 || src.h <= 0) continue;
            const LocalRect piece{dx[col], dy[row + 1], dx[col + 1], dy[row]};
            if (piece.x1 - piece.x0 <= 0 || piece.y1 - piece.y0 <= 0) continue;
            blit(tex, &src, piece, xf, &tx);
        }
    }
}

void DrawContext::image(const Image& img, Vec2 size, const ScreenXform& xf, Color color,
                        bool sliced, const std::vector<float>* border, const Vec2* pivotOverride) {
    if (std::clamp(color.a, 0.0f, 1.0f) * 255.0f < 0.5f) return;
    if (img.empty()) {
        if (size.x <= 0 || size.y <= 0) return;
        const Vec2 p = pivotOverride ? *pivotOverride : Vec2{0.5f, 0.5f};
        tint(white_, color);
        blit(white_, nullptr,
             {-p.x * size.x, -(1 - p.y) * size.y, (1 - p.x) * size.x, p.y * size.y}, xf);
        return;
    }
    Texture& t = texture(img);
    const SpriteInfo& info = catalog_.info(img.path);
    const float ppu = info.ppu > 0 ? info.ppu : 128.0f;
    const LocalRect r = localRect(img, size, pivotOverride);
    if (!t.tex) {
        // Missing: a loud placeholder where the image should be (reported once, when cached).
        tint(white_, {1, 0, 1, 1});
        blit(white_, nullptr, r, xf);
        return;
    }
    tint(t, color);
    if (sliced) {
        std::array<float, 4> b{};
        bool known = false;
        if (border && border->size() == 4) {
            std::copy(border->begin(), border->end(), b.begin());
            known = true;
        } else if (info.hasBorder) {
            b = info.border;
            known = true;
        }
        if (known) {
            nineSlice(t, b, ppu, r, xf);
            return;
        }
    }
    blit(t.tex, nullptr, r, xf, &t);
}

void DrawContext::layer(PixelLayer& layer, Vec2 p, float ppu, const ScreenXform& xf) {
    if (layer.width() <= 0 || layer.height() <= 0) return;
    if (!(ppu > 0)) ppu = 128;
    const Vec2 units{float(layer.width()) / ppu, float(layer.height()) / ppu};
    const LocalRect r{-p.x * units.x, -(1 - p.y) * units.y, (1 - p.x) * units.x, p.y * units.y};
    const Vec2 o = xf.origin, ax = xf.ax, ay = xf.ay;
    if (std::fabs(ax.y) <= 1e-4f * std::fabs(ax.x) && std::fabs(ay.x) <= 1e-4f * std::fabs(ay.y) &&
        ax.x > 0 && ay.y < 0) {
        // Not turned nor mirrored: blitted straight from the layer's pixels or
        // a copy at the drawn size, with the edges rounded as blit() does.
        const int x0 = int(std::lround(o.x + ax.x * r.x0)),
                  y0 = int(std::lround(o.y + ay.y * r.y1));
        const SDL_Rect dst{x0, y0, int(std::lround(o.x + ax.x * r.x1)) - x0,
                           int(std::lround(o.y + ay.y * r.y0)) - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!device_ && std::int64_t(dst.w) * dst.h <= std::int64_t(4) * w_ * h_) {
            if (SDL_Surface* s = layers_->surface(layer, dst.w, dst.h, frame_)) {
                flush();
                SDL_Rect c;
                SDL_RenderGetClipRect(renderer_, &c);
                SDL_SetClipRect(surface_, SDL_RenderIsClipEnabled(renderer_) ? &c : nullptr);
                SDL_Rect at = dst;
                SDL_BlitSurface(s, nullptr, surface_, &at);
                return;
            }
        }
    }
    SDL_Texture* tex = layers_->texture(layer, frame_);
    if (!tex) return;
    tint(tex, {1, 1, 1, 1});
    blit(tex, nullptr, r, xf);
}

LocalRect DrawContext::localRect(const Image& img, Vec2 size, const Vec2* pivotOverride) {
    if (img.empty()) {
        const Vec2 p = pivotOverride ? *pivotOverride : Vec2{0.5f, 0.5f};
        return {-p.x * size.x, -(1 - p.y) * size.y, (1 - p.x) * size.x, p.y * size.y};
    }
    const Texture& t = texture(img);
    const SpriteInfo& info = catalog_.info(img.path);
    const float ppu = info.ppu > 0 ? info.ppu : 128.0f;
    const int pw = t.tex ? t.w : info.w, ph = t.tex ? t.h : info.h;
    Vec2 units{size.x > 0 ? size.x : float(pw) / ppu, size.y > 0 ? size.y : float(ph) / ppu};
    if (units.x <= 0) units.x = 1;
    if (units.y <= 0) units.y = 1;
    const Vec2 p = pivotOverride ? *pivotOverride : info.pivot;
    return {-p.x * units.x, -(1 - p.y) * units.y, (1 - p.x) * units.x, p.y * units.y};
}

void DrawContext::particle(const Image& img, const ScreenXform& xf, Color color) {
    if (std::clamp(color.a, 0.0f, 1.0f) * 255.0f < 0.5f) return;
    if (img.empty()) {
        tint(white_, color);
        blit(white_, nullptr, {-0.05f, -0.05f, 0.05f, 0.05f}, xf);
        return;
    }
    const LocalRect r = localRect(img, {}, nullptr);
    Texture& t = texture(img);
    if (!t.tex) {
        tint(white_, {1, 0, 1, 1});
        blit(white_, nullptr, r, xf);
        return;
    }
    tint(t, color);
    // In a mask layer SDL's target is not the surface: SDL draws it there.
    if (inLayer_ || !t.pixels || !rasterize(t, nullptr, r, xf)) blit(t.tex, nullptr, r, xf);
}

bool DrawContext::rasterize(const Texture& t, const void* srcRect, const LocalRect& r,
                            const ScreenXform& xf) {
    // SDL turns an image by building a turned copy per call, far too slow for
    // hundreds of small particles a frame, and its edges fall half a pixel
    // apart from a GPU's. Each frame pixel whose centre falls on the image
    // takes the image there as a GPU samples it instead: bilinear between the
    // four nearest texels (clamped at the image's edges), tinted, then blended.
    const auto* src = static_cast<const SDL_Rect*>(srcRect);
    const SDL_Rect whole{0, 0, t.w, t.h};
    if (!src) src = &whole;
    const Vec2 ax = xf.ax, ay = xf.ay;
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-6f) return true;  // edge-on: nothing to draw
    const float lw = r.x1 - r.x0, lh = r.y1 - r.y0;
    if (lw <= 0 || lh <= 0 || src->w <= 0 || src->h <= 0) return true;
    // Texel (u, v) of frame point p: local l = A^-1 (p - o), then u from x0, v from the top.
    const float ku = float(src->w) / lw, kv = float(src->h) / lh;
    const float iax = ay.y / det, iay = -ay.x / det, ibx = -ax.y / det, iby = ax.x / det;
    const float uPx = iax * ku, vPx = -ibx * kv;  // per pixel to the right

    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2 c : {Vec2{r.x0, r.y0}, Vec2{r.x1, r.y0}, Vec2{r.x0, r.y1}, Vec2{r.x1, r.y1}}) {
        const Vec2 p = xf.origin + ax * c.x + ay * c.y;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int cx0 = clipped_ ? clip_[0] : 0, cy0 = clipped_ ? clip_[1] : 0;
    const int cx1 = clipped_ ? clip_[0] + clip_[2] : w_, cy1 = clipped_ ? clip_[1] + clip_[3] : h_;
    const int x0 = std::max({int(std::floor(minX)), cx0, 0});
    const int y0 = std::max({int(std::floor(minY)), cy0, 0});
    const int x1 = std::min({int(std::ceil(maxX)), cx1, w_});
    const int y1 = std::min({int(std::ceil(maxY)), cy1, h_});
    if (x1 <= x0 || y1 <= y0) return true;

    flush();  // what SDL has queued lies below
    const std::uint32_t ta = tint_ >> 24, tr = tint_ >> 16 & 0xff, tg = tint_ >> 8 & 0xff,
                        tb = tint_ & 0xff;
    const auto* texels = static_cast<const std::uint8_t*>(t.pixels->pixels);
    const int pitch = t.pixels->pitch;
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, t.w - 1);
        y = std::clamp(y, 0, t.h - 1);
        return reinterpret_cast<const std::uint32_t*>(texels + std::ptrdiff_t(y) * pitch)[x];
    };
    // Texel coordinates in 16.16 fixed point; the pixel's texel is tested in
    // whole numbers, and each row walks only the span that can fall on the image.
    constexpr float kOne = 65536.0f;
    const std::int64_t u0 = std::int64_t(src->x) << 16, v0 = std::int64_t(src->y) << 16;
    const std::int64_t u1 = u0 + (std::int64_t(src->w) << 16),
                       v1 = v0 + (std::int64_t(src->h) << 16);
    const auto du = std::int64_t(std::lround(uPx * kOne)),
               dv = std::int64_t(std::lround(vPx * kOne));
    // The columns [a, b) of a row where start + k * (x - x0) lies in [lo, hi), one wider each side.
    auto span = [&](std::int64_t start, std::int64_t k, std::int64_t lo, std::int64_t hi, int& a,
                    int& b) {
        if (k == 0) {
            if (start < lo || start >= hi) a = b = x0;
            return;
        }
        double xa = double(lo - start) / double(k), xb = double(hi - start) / double(k);
        if (xa > xb) std::swap(xa, xb);
        a = std::max(a, x0 + int(std::floor(std::max(xa, -1e9))) - 1);
        b = std::min(b, x0 + int(std::ceil(std::min(xb, 1e9))) + 1);
    };
    const bool plain = tint_ == 0xffffffffu;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels_) +
                                                     std::ptrdiff_t(y) * pitch_);
        const float dy = float(y) + 0.5f - xf.origin.y;
        const float fx = float(x0) + 0.5f - xf.origin.x;
        // At the local rectangle's corner (x0, y1) the texel is the source's corner.
        const auto ur =
            std::int64_t(std::lround((float(src->x) + (fx * iax + dy * iay - r.x0) * ku) * kOne));
        const auto vr =
            std::int64_t(std::lround((float(src->y) + (r.y1 - (fx * ibx + dy * iby)) * kv) * kOne));
        int xa = x0, xb = x1;
        span(ur, du, u0, u1, xa, xb);
        span(vr, dv, v0, v1, xa, xb);
        xa = std::max(xa, x0);
        xb = std::min(xb, x1);
        std::int64_t u = ur + du * (xa - x0), v = vr + dv * (xa - x0);
        for (int x = xa; x < xb; ++x, u += du, v += dv) {
            if (u < u0 || v < v0 || u >= u1 || v >= v1) continue;
            // Texel centres lie at half texels: weights in 1/256.
            const std::int64_t su = u - 32768, sv = v - 32768;
            const int iu = int(su >> 16), iv = int(sv >> 16);
            const auto wu = std::uint32_t(su >> 8 & 0xff), wv = std::uint32_t(sv >> 8 & 0xff);
            std::uint32_t p00, p10, p01, p11;
            if (iu >= 0 && iv >= 0 && iu + 1 < t.w && iv + 1 < t.h) {
                const auto* r0 =
                    reinterpret_cast<const std::uint32_t*>(texels + std::ptrdiff_t(iv) * pitch) +
                    iu;
                const auto* r1 = reinterpret_cast<const std::uint32_t*>(
                                     texels + std::ptrdiff_t(iv + 1) * pitch) +
                                 iu;
                p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
            } else {
                p00 = texel(iu, iv), p10 = texel(iu + 1, iv);
                p01 = texel(iu, iv + 1), p11 = texel(iu + 1, iv + 1);
            }
            std::uint32_t s;
            if (p00 == p10 && p00 == p01 && p00 == p11) {
                s = p00;  // inside a flat area: nothing to mix
            } else {
                auto mix = [&](int shift) {
                    const std::uint32_t top =
                        (p00 >> shift & 0xff) * (256 - wu) + (p10 >> shift & 0xff) * wu;
                    const std::uint32_t bottom =
                        (p01 >> shift & 0xff) * (256 - wu) + (p11 >> shift & 0xff) * wu;
                    return (top * (256 - wv) + bottom * wv + 32768) >> 16;
                };
                s = mix(24) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
            }
            if (plain && s >> 24 == 0xff) {
                row[x] = s;
                continue;
            }
            const std::uint32_t a = ((s >> 24) * ta + 127) / 255;
            if (a == 0) continue;
            const std::uint32_t d = row[x];
            const std::uint32_t sr = ((s >> 16 & 0xff) * tr + 127) / 255,
                                sg = ((s >> 8 & 0xff) * tg + 127) / 255,
                                sb = ((s & 0xff) * tb + 127) / 255;
            const std::uint32_t na = 255 - a;
            row[x] = ((sr * a + (d >> 16 & 0xff) * na + 127) / 255) << 16 |
                     ((sg * a + (d >> 8 & 0xff) * na + 127) / 255) << 8 |
                     ((sb * a + (d & 0xff) * na + 127) / 255);
        }
    }
    return true;
}

bool DrawContext::target(SDL_Texture*& tex, int w, int h) {
    int tw = 0, th = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw >= w && th >= h)
        return true;
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                            std::max(w, tw), std::max(h, th));
    if (!tex) {
        report(std::string("mask layer: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);  // drawn pixel for pixel
    return true;
}

bool DrawContext::beginMask(const Image& mask, Vec2 size, const ScreenXform& xf) {
    if (inLayer_) return false;
    // The mask's bounds on screen, in whole pixels, within the clip.
    const LocalRect r = localRect(mask, size, nullptr);
    if (r.x1 - r.x0 <= 0 || r.y1 - r.y0 <= 0) return false;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2 c : {Vec2{r.x0, r.y0}, Vec2{r.x1, r.y0}, Vec2{r.x0, r.y1}, Vec2{r.x1, r.y1}}) {
        const Vec2 p = xf.origin + xf.ax * c.x + xf.ay * c.y;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int x0 = int(std::floor(minX)), y0 = int(std::floor(minY));
    int x1 = int(std::ceil(maxX)), y1 = int(std::ceil(maxY));
    const int cx0 = clipped_ ? clip_[0] : 0, cy0 = clipped_ ? clip_[1] : 0;
    const int cx1 = clipped_ ? clip_[0] + clip_[2] : w_, cy1 = clipped_ ? clip_[1] + clip_[3] : h_;
    x0 = std::max({x0, cx0, 0}), y0 = std::max({y0, cy0, 0});
    x1 = std::min({x1, cx1, w_}), y1 = std::min({y1, cy1, h_});
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = x1 - x0, h = y1 - y0;
    layerRect_[0] = x0, layerRect_[1] = y0, layerRect_[2] = w, layerRect_[3] = h;
    if (device_) return beginDeviceMask(mask, size, xf);

    if (!layer_ || layerW_ < w || layerH_ < h) {
        if (layer_) SDL_DestroyTexture(layer_);
        layerW_ = std::max(layerW_, w);
        layerH_ = std::max(layerH_, h);
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   layerW_, layerH_);
        if (!layer_) {
            layerW_ = layerH_ = 0;
            report(std::string("mask layer: ") + SDL_GetError());
            return false;
        }
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    queued_ = false;  // switching targets drew what was queued
    inLayer_ = true;
    layerOffset_ = {float(x0), float(y0)};
    maskPixels_.resize(std::size_t(w) * std::size_t(h));
    layerPixels_.resize(maskPixels_.size());

    const SDL_Rect all{0, 0, w, h};
    auto clearLayer = [&] {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &all);
    };
    SDL_RenderSetClipRect(renderer_, &all);
    // The mask drawn as a sprite would be, into transparency: the layer's
    // alpha is then the mask's alpha at each frame pixel.
    clearLayer();
    image(mask, size, xf, {1, 1, 1, 1});
    SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, maskPixels_.data(), w * 4);
    clearLayer();
    queued_ = true;
    return true;
}

bool DrawContext::beginDeviceMask(const Image& mask, Vec2 size, const ScreenXform& xf) {
    // Two targets over the mask's bounds: the mask drawn into transparency
    // (its alpha per pixel), and the masked sprites. endDeviceMask() multiplies
    // the second by the first's alpha and lays it over the frame, on the device.
    const int w = layerRect_[2], h = layerRect_[3];
    if (!target(maskLayer_, w, h) || !target(layer_, w, h)) return false;
    const SDL_Rect all{0, 0, w, h};
    auto clearTarget = [&](SDL_Texture* tex) {
        SDL_SetRenderTarget(renderer_, tex);
        SDL_RenderSetClipRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &all);
    };
    inLayer_ = true;
    layerOffset_ = {float(layerRect_[0]), float(layerRect_[1])};
    clearTarget(maskLayer_);
    image(mask, size, xf, {1, 1, 1, 1});
    clearTarget(layer_);
    queued_ = true;
    return true;
}

void DrawContext::endDeviceMask() {
    const int x0 = layerRect_[0], y0 = layerRect_[1], w = layerRect_[2], h = layerRect_[3];
    const SDL_Rect all{0, 0, w, h};
    // The sprites times the mask's alpha, colour and alpha alike...
    static const SDL_BlendMode multiply = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // ...then over the frame as premultiplied colour, as the software path blends it.
    static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_RenderSetClipRect(renderer_, &all);
    SDL_SetTextureBlendMode(maskLayer_, multiply);
    SDL_RenderCopy(renderer_, maskLayer_, &all, &all);
    SDL_SetRenderTarget(renderer_, nullptr);  // restores the frame's viewport and clip
    inLayer_ = false;
    layerOffset_ = {};
    SDL_SetTextureBlendMode(layer_, over);
    const SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(renderer_, layer_, &all, &dst);
    queued_ = true;
}

void DrawContext::endMask() {
    if (!inLayer_) return;
    if (device_) {
        endDeviceMask();
        return;
    }
    const int x0 = layerRect_[0], y0 = layerRect_[1], w = layerRect_[2], h = layerRect_[3];
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, layerPixels_.data(), w * 4);
    SDL_SetRenderTarget(renderer_, nullptr);  // restores the frame's viewport and clip
    queued_ = false;
    inLayer_ = false;
    layerOffset_ = {};
    // Sprites blended into transparency leave premultiplied colour: the layer
    // goes over the frame as (layer * mask) + frame * (1 - layer alpha * mask).
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels_) +
                                                     std::ptrdiff_t(y0 + y) * pitch_) +
                    x0;
        const std::uint32_t* src = layerPixels_.data() + std::size_t(y) * std::size_t(w);
        const std::uint32_t* msk = maskPixels_.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t m = msk[x] >> 24, s = src[x];
            if (m == 0 || s >> 24 == 0) continue;
            const std::uint32_t a = ((s >> 24) * m + 127) / 255, d = dst[x];
            std::uint32_t out = 0;
            for (int c = 0; c < 24; c += 8) {
                const std::uint32_t v =
                    ((s >> c & 0xff) * m + (d >> c & 0xff) * (255 - a) + 127) / 255;
                out |= std::min<std::uint32_t>(v, 255) << c;
            }
            dst[x] = out;
        }
    }
}

_TTF_Font* DrawContext::font(const std::string& path, int px) {
    key_.assign(path).append("@").append(std::to_string(px));
    if (auto it = fonts_.find(key_); it != fonts_.end()) return it->second;
    const Files& files = files_ ? *files_ : noFiles();
    TTF_Font* f = nullptr;
    const bool there = files.assetExists(path);
    std::string why = " not found";
    if (ttf_ && there) {
        std::string reason;
        // SDL_ttf reads the file as it draws: it stays open with the font.
        if (SDL_RWops* rw = Files::open(files.assetPath(path), Files::kMaxMedia, &reason))
            f = TTF_OpenFontRW(rw, 1, px);
        why = reason.empty() ? " cannot be read"
                             : " cannot be read (" + Files::bareReason(reason) + ")";
    }
    if (!f && ttf_) {
        for (const std::string& fallback : fallbackFonts_) {
            if ((f = TTF_OpenFont(fallback.c_str(), px))) {
                if (fontReported_.insert(path).second && report_)
                    report_->log("font " + path + why + "; drawing text with " + fallback);
                break;
            }
        }
    }
    if (!f && fontReported_.insert(path).second)
        report("font " + path + why + " and no system font to fall back on: text is not drawn");
    fonts_.emplace(key_, f);
    return f;
}

void DrawContext::text(const std::string& text, const std::string& fontPath, float size,
                       float pixelsPerUnit, TextAlign align, const ScreenXform& xf, Color color) {
    if (text.empty() || size <= 0 || std::clamp(color.a, 0.0f, 1.0f) * 255.0f < 0.5f) return;
    // The pixel size follows the view, not the object's scale, so that a
    // pulsing label reuses one texture and only its drawing is scaled.
    const int px = std::max(1, int(std::lround(size * pixelsPerUnit)));
    TTF_Font* f = font(fontPath, px);
    if (!f) return;
    key_.assign(fontPath)
        .append("@")
        .append(std::to_string(px))
        .append(align == TextAlign::Left    ? "L"
                : align == TextAlign::Right ? "R"
                                            : "C")
        .append(text);
    auto it = texts_.find(key_);
    if (it == texts_.end()) {
        TextEntry e;
        TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
        // Rendered white once and tinted when drawn: a colour change costs nothing.
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, 0)) {
            e.tex = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        }
        it = texts_.emplace(key_, e).first;
    }
    TextEntry& e = it->second;
    e.lastUsed = frame_;
    if (!e.tex) return;
    const float k = size / float(px);  // units per text pixel
    const float w = float(e.w) * k, h = float(e.h) * k;
    const float x0 = align == TextAlign::Left ? 0 : align == TextAlign::Right ? -w : -w * 0.5f;
    tint(e.tex, color);
    blit(e.tex, nullptr, {x0, -h * 0.5f, x0 + w, h * 0.5f}, xf);
}

void DrawContext::endFrame() {
    flush();
    ++frame_;
    if (layers_) layers_->endFrame(frame_);
    if (frame_ % 60 == 0)
        for (auto& t : textures_)
            for (std::size_t i = t.copies.size(); i-- > 0;)
                if (frame_ - t.copies[i].used > 120) {
                    SDL_FreeSurface(t.copies[i].rle);
                    t.copies.erase(t.copies.begin() + std::ptrdiff_t(i));
                }
    // Labels that change every frame (a counter) must not pile up.
    if (frame_ % 60 != 0 || texts_.size() < 64) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

bool DrawContext::capture() {
    if (!device_) return true;
    flush();
    // The frame is the output's top left w x h (the output may be larger
    // until the next fit); never read more than the buffer holds.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow < w_ || oh < h_) return false;
    if (!surface_) makeSurface();
    const SDL_Rect frame{0, 0, w_, h_};
    return SDL_RenderReadPixels(renderer_, &frame, SDL_PIXELFORMAT_XRGB8888, pixels_, pitch_) == 0;
}

bool DrawContext::savePng(const std::string& path) const {
    if (!pixels_) return false;
    return writePng(path, w_, h_, static_cast<const std::uint32_t*>(pixels_), std::size_t(pitch_),
                    PngKind::Frame);
}

std::uint32_t DrawContext::pixel(int x, int y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    const auto* row =
        static_cast<const std::uint8_t*>(pixels_) + std::size_t(y) * std::size_t(pitch_);
    return reinterpret_cast<const std::uint32_t*>(row)[x] | 0xff000000u;
}

}  // namespace hs
