// SPDX-License-Identifier: MIT
#include "platform/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace hs {

namespace {

// Reads a picture's size from its first bytes and decodes it into rows the caller supplies. The
// leading bytes, not a file name, decide between PNG and JPEG. decodePicture runs pictureSize
// first, so an unknown format, a bad header or an oversized picture is refused before any decoder
// starts. Failures return false and put a reason in `why`.
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Reads a big-endian number: bytes 0x01 0x02 give 258. The cast stops bytes from 0x80 up being
// sign-extended. The range is not checked here, so callers compare it with the size first.
std::uint32_t be(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

bool isPng(const std::string& b) {
    return b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0;
}

bool isJpeg(const std::string& b) {
    return b.size() >= 3 && std::uint8_t(b[0]) == 0xff && std::uint8_t(b[1]) == 0xd8 &&
           std::uint8_t(b[2]) == 0xff;
}

/// A JPEG's size is in its first start-of-frame segment, after any number of others.
bool jpegSize(const std::string& b, int& w, int& h) {
    // Skips the two-byte start-of-image marker, which has no length field.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xff) return false;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xff) {  // fill byte
            // Moves one byte only, so the next 0xff can itself begin the marker.
            ++at;
            continue;
        }
        const std::size_t length = be(b, at + 2, 2);
        // The length counts its own two bytes, so a smaller value cannot be valid.
        if (length < 2) return false;
        // 0xc4, 0xc8 and 0xcc lie in the frame range but are not frame headers.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
                           marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Marker, length and precision take five bytes, then height and width two each: nine
            // in all.
            if (at + 9 > b.size()) return false;
            h = int(be(b, at + 5, 2));
            w = int(be(b, at + 7, 2));
            return true;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // the end, or the data: no frame
        // The two marker bytes are not part of the length: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return false;
}

/// A JPEG through SDL_image, copied into the caller's rows.
bool decodeJpeg(const std::string& bytes, PngRows rows, void* user, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    // Null if opening, decoding or converting failed, so one check covers all three.
    if (!argb) {
        why = IMG_GetError();
        return false;
    }
    std::size_t stride = std::size_t(argb->w);
    std::uint32_t* out = rows(user, argb->w, argb->h, stride);
    if (out) {
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(out + std::size_t(y) * stride,
                        static_cast<const std::uint8_t*>(argb->pixels) +
                            std::ptrdiff_t(y) * argb->pitch,
                        std::size_t(argb->w) * 4);
        SDL_UnlockSurface(argb);
    } else {
        why = "out of memory";
    }
    SDL_FreeSurface(argb);
    return out != nullptr;
}

}  // namespace

bool pictureSize(const std::string& bytes, int& w, int& h, std::string& why) {
    w = h = 0;
    if (isPng(bytes)) {
        // The IHDR chunk comes first: its length, its name, then width and height.
        if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) {
            why = "not a PNG file";
            return false;
        }
        const std::uint32_t pw = be(bytes, 16, 4), ph = be(bytes, 20, 4);
        // Capped because a larger value would not fit an int; the capped side still fails
        // decodePicture's limit.
        w = pw > 0x7fffffff ? 0x7fffffff : int(pw);
        h = ph > 0x7fffffff ? 0x7fffffff : int(ph);
    } else if (isJpeg(bytes)) {
        if (!jpegSize(bytes, w, h)) {
            why = "a JPEG file without its size";
            return false;
        }
    } else {
        why = "not a PNG or JPEG picture";
        return false;
    }
    if (w <= 0 || h <= 0) {
        why = "a picture of no size";
        return false;
    }
    return true;
}

bool decodePicture(const std::string& bytes, PngRows rows, void* user, std::string& why) {
    int w = 0, h = 0;
    if (!pictureSize(bytes, w, h, why)) return false;
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        why = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
              std::to_string(kMaxPictureSide) + " on a side";
        return false;
    }
    // pictureSize accepted only PNG or JPEG, so whatever is not JPEG here is PNG.
    if (isJpeg(bytes)) return decodeJpeg(bytes, rows, user, why);
    if (readPngData(bytes, rows, user)) return true;
    why = SDL_GetError();
    return false;
}

}  // namespace hs
