// SPDX-License-Identifier: MIT
// Picture files as the renderer meets them: the header's size, the game's
// own PNG reader and its walk of a JPEG's segments before SDL_image decodes
// it. Nothing crashes, nothing larger than the limits is decoded, and a
// refusal says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace {

struct Rows {
    std::vector<std::uint32_t> pixels;
    int calls = 0;
    static std::uint32_t* give(void* user, int w, int h, std::size_t& stride) {
        auto& r = *static_cast<Rows*>(user);
        ++r.calls;
        if (w <= 0 || h <= 0 || std::int64_t(w) * h > hs::kMaxPicturePixels) std::abort();
        stride = std::size_t(w);
        r.pixels.assign(std::size_t(w) * std::size_t(h), 0);
        return r.pixels.data();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int w = 0, h = 0;
    std::string why;
    const bool sized = hs::pictureSize(bytes, w, h, why);
    if (sized && !why.empty()) std::abort();
    Rows rows;
    why.clear();
    const bool ok = hs::decodePicture(bytes, Rows::give, &rows, why);
    if (ok && (!sized || rows.calls != 1 || hs::pictureSizeProblem(w, h))) std::abort();
    if (!ok && why.empty()) std::abort();
    return 0;
}
