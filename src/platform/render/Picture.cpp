// SPDX-License-Identifier: MIT
#include "platform/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <optional>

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

/// A start-of-frame marker (every kind; 0xc4, 0xc8 and 0xcc are others).
bool isFrame(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

/// A JPEG's size is in its first start-of-frame segment, after any number of
/// others. False, with `why`, when the file ends first or has none.
bool jpegSize(const std::string& b, int& w, int& h, std::string& why) {
    const char* const none = "a JPEG file without its size";
    std::size_t at = 2;
    while (at + 2 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xff) return why = none, false;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // The end, or the data: no frame came before.
        if (marker == 0xd9 || marker == 0xda) return why = none, false;
        if (at + 4 > b.size()) break;
        const std::size_t length = be(b, at + 2, 2);
        if (length < 2) return why = none, false;
        if (isFrame(marker)) {
            if (at + 9 > b.size()) break;
            h = int(be(b, at + 5, 2));
            w = int(be(b, at + 7, 2));
            return true;
        }
        at += 2 + length;
    }
    why = "the file ends early";
    return false;
}

/// Walks a JPEG's segments from its start to its end marker, as a decoder
/// would meet them, and says what would make it draw grey where the picture
/// is missing (libjpeg only warns of it): a file cut off before its end, or
/// picture data too short for the size its frame states. Every 8 x 8 block of
/// the full-size component takes at least one bit; a 16 x 16 picture whose
/// frame says 8192 x 8192 has a thousandth of that. Only the kinds every
/// decoder of the game reads: baseline, extended and progressive Huffman.
std::optional<std::string> jpegProblem(const std::string& b, int w, int h) {
    const std::size_t n = b.size();
    std::size_t at = 2, data = 0;
    bool frame = false;
    for (;;) {
        while (at < n && std::uint8_t(b[at]) == 0xff && at + 1 < n &&
               std::uint8_t(b[at + 1]) == 0xff)
            ++at;  // fill bytes before a marker
        if (at + 2 > n) return "the file ends early";
        if (std::uint8_t(b[at]) != 0xff) return "a damaged JPEG file (no marker where one belongs)";
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        at += 2;
        if (marker == 0xd9) break;                                           // the end
        if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) continue;  // no length
        if (marker == 0xd8) return "a damaged JPEG file (a second start)";
        if (at + 2 > n) return "the file ends early";
        const std::size_t length = be(b, at, 2);
        if (length < 2) return "a damaged JPEG file (a segment of no length)";
        if (at + length > n) return "the file ends early";
        if (isFrame(marker)) {
            if (marker > 0xc2)
                return "a JPEG of a kind the game does not read (lossless, hierarchical or "
                       "arithmetic-coded)";
            if (frame) return "a damaged JPEG file (a second frame)";
            frame = true;
        }
        if (marker == 0xda && !frame) return "a damaged JPEG file (picture data before its frame)";
        at += length;
        if (marker != 0xda) continue;
        // The entropy-coded data of the scan runs to the next marker that is
        // not a stuffed 0xff or a restart.
        while (at < n) {
            if (std::uint8_t(b[at]) != 0xff) {
                ++data;
                ++at;
                continue;
            }
            if (at + 1 >= n) break;
            const std::uint8_t next = std::uint8_t(b[at + 1]);
            if (next == 0x00) {
                ++data;
                at += 2;
            } else if (next >= 0xd0 && next <= 0xd7) {
                at += 2;
            } else if (next == 0xff) {
                ++at;
            } else {
                break;
            }
        }
        if (at >= n) return "the file ends early";
    }
    if (!frame) return "a JPEG file without its size";
    const std::uint64_t blocks = (std::uint64_t(w) + 7) / 8 * ((std::uint64_t(h) + 7) / 8);
    if (std::uint64_t(data) * 8 < blocks)
        return "not enough picture data for " + std::to_string(w) + "x" + std::to_string(h) +
               " pixels";
    return std::nullopt;
}

/// A JPEG through SDL_image, copied into the caller's rows.
bool decodeJpeg(const std::string& bytes, PngRows rows, void* user, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!argb) {
        why = IMG_GetError();
        return false;
    }
    std::size_t stride = std::size_t(argb->w);
    std::uint32_t* out = rows(user, argb->w, argb->h, stride);
    if (out) {
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(
                out + std::size_t(y) * stride,
                static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch,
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
        w = pw > 0x7fffffff ? 0x7fffffff : int(pw);
        h = ph > 0x7fffffff ? 0x7fffffff : int(ph);
    } else if (isJpeg(bytes)) {
        if (!jpegSize(bytes, w, h, why)) return false;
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

std::optional<std::string> pictureSizeProblem(int w, int h) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than ";
    if (w > kMaxPictureSide || h > kMaxPictureSide)
        return size + std::to_string(kMaxPictureSide) + " on a side";
    if (std::int64_t(w) * h > kMaxPicturePixels)
        return size + std::to_string(kMaxPicturePixels) + " in all";
    return std::nullopt;
}

bool decodePicture(const std::string& bytes, PngRows rows, void* user, std::string& why) {
    int w = 0, h = 0;
    if (!pictureSize(bytes, w, h, why)) return false;
    if (auto problem = pictureSizeProblem(w, h)) {
        why = *problem;
        return false;
    }
    if (isJpeg(bytes)) {
        if (auto problem = jpegProblem(bytes, w, h)) {
            why = *problem;
            return false;
        }
        return decodeJpeg(bytes, rows, user, why);
    }
    if (readPngData(bytes, rows, user)) return true;
    why = SDL_GetError();
    return false;
}

}  // namespace hs
