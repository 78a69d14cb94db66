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

/// The libpng part, free of C++ objects: an error jumps back here.
bool encode(SDL_RWops* out, int w, int h, const std::uint8_t* pixels, std::size_t pitch,
            PngKind kind) {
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

bool writePng(const std::string& path, int w, int h, const std::uint32_t* argb, std::size_t pitch,
              PngKind kind) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixels are written as B, G, R, A bytes");
    if (w <= 0 || h <= 0 || !argb) return SDL_SetError("no pixels to write"), false;
    if (pitch == 0) pitch = std::size_t(w) * 4;
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) return false;
    const bool ok = encode(out, w, h, reinterpret_cast<const std::uint8_t*>(argb), pitch, kind);
    // A file that did not close cleanly (a full disk) is no picture either.
    const bool closed = SDL_RWclose(out) == 0;
    return ok && closed;
}

}  // namespace hs
