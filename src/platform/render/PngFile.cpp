// SPDX-License-Identifier: MIT
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace hs {

namespace {

void writeData(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWwrite(out, data, 1, size) != size) png_error(png, "short write");
}

void flushData(png_structp) {}

void onError(png_structp png, png_const_charp message) {
    SDL_SetError("%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep data, png_size_t size) {
    auto* in = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(in, data, 1, size) != size) png_error(png, "the file ends early");
}

/// The libpng part of reading, free of C++ objects: an error jumps back here.
/// `rows` is called once with the size and returns w x h pixels to fill,
/// rows `stride` pixels apart (or nullptr to stop: the result is false).
bool decode(SDL_RWops* in, PngRows rows, void* user) {
    png_byte signature[8];
    if (SDL_RWread(in, signature, 1, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return SDL_SetError("not a PNG file"), false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return SDL_SetError("out of memory"), false;
    png_infop info = png_create_info_struct(png);
    // Set after setjmp and read after the jump back: volatile, or the jump
    // may find it as it was at setjmp (and the rows' pointers leak).
    png_bytep* volatile pointers = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_free(png, pointers);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, in, readData);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Whatever the file holds becomes 8-bit B, G, R, A bytes: 0xAARRGGBB.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 8192 || h > 8192 || png_get_rowbytes(png, info) != w * 4)
        png_error(png, "unsupported picture size");
    std::size_t stride = w;
    std::uint32_t* pixels = rows(user, int(w), int(h), stride);
    if (!pixels) png_error(png, "out of memory");
    pointers = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * h));
    for (png_uint_32 y = 0; y < h; ++y)
        pointers[y] = reinterpret_cast<png_bytep>(pixels + std::size_t(y) * stride);
    png_read_image(png, pointers);
    png_read_end(png, nullptr);
    png_free(png, pointers);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

/// The libpng part, free of C++ objects: an error jumps back here.
bool encode(SDL_RWops* out, int w, int h, const std::uint8_t* pixels, std::size_t pitch,
            PngKind kind, png_text* text, int texts) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return SDL_SetError("out of memory"), false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, writeData, flushData);
    const bool frame = kind == PngKind::Frame;
    // A frame of flat cartoon colours packs well enough at the fastest level
    // with one cheap row filter, at a fraction of the default's time.
    if (frame) {
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_set_filter(png, 0, PNG_FILTER_SUB);
    } else {
        png_set_compression_level(png, Z_DEFAULT_COMPRESSION);
    }
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                 frame ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (texts > 0) png_set_text(png, info, text, texts);
    png_write_info(png, info);
    // 0xAARRGGBB in memory on a little-endian machine is B, G, R, A.
    png_set_bgr(png);
    if (frame) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + std::size_t(y) * pitch));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

namespace {

/// Reads a PNG from `in` (closed here) into 0xAARRGGBB pixels.
bool readPngFrom(SDL_RWops* in, int& w, int& h, std::vector<std::uint32_t>& argb) {
    struct Out {
        int& w;
        int& h;
        std::vector<std::uint32_t>& argb;
    } out{w, h, argb};
    argb.clear();
    w = h = 0;
    if (!in) return false;
    const auto rows = [](void* user, int pw, int ph, std::size_t&) {
        auto& o = *static_cast<Out*>(user);
        o.w = pw;
        o.h = ph;
        o.argb.assign(std::size_t(pw) * std::size_t(ph), 0);
        return o.argb.data();
    };
    const bool ok = decode(in, rows, &out);
    SDL_RWclose(in);
    if (!ok) {
        argb.clear();
        w = h = 0;
    }
    return ok;
}

}  // namespace

bool readPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& argb) {
    return readPngFrom(SDL_RWFromFile(path.c_str(), "rb"), w, h, argb);
}

bool readPngData(const std::string& data, int& w, int& h, std::vector<std::uint32_t>& argb) {
    return readPngFrom(SDL_RWFromConstMem(data.data(), int(data.size())), w, h, argb);
}

bool readPngData(const std::string& data, PngRows rows, void* user) {
    SDL_RWops* in = SDL_RWFromConstMem(data.data(), int(data.size()));
    if (!in) return false;
    const bool ok = decode(in, rows, user);
    SDL_RWclose(in);
    return ok;
}

bool writePng(const std::string& path, int w, int h, const std::uint32_t* argb, std::size_t pitch,
              PngKind kind, const PngText& text) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixels are written as B, G, R, A bytes");
    if (w <= 0 || h <= 0 || !argb) return SDL_SetError("no pixels to write"), false;
    if (pitch == 0) pitch = std::size_t(w) * 4;
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) return false;
    std::vector<png_text> chunks;
    for (const auto& [key, value] : text) {
        png_text t{};
        t.compression = PNG_TEXT_COMPRESSION_NONE;
        t.key = const_cast<png_charp>(key.c_str());
        t.text = const_cast<png_charp>(value.c_str());
        chunks.push_back(t);
    }
    const bool ok = encode(out, w, h, reinterpret_cast<const std::uint8_t*>(argb), pitch, kind,
                           chunks.data(), int(chunks.size()));
    // A file that did not close cleanly (a full disk) is no picture either.
    const bool closed = SDL_RWclose(out) == 0;
    return ok && closed;
}

}  // namespace hs
