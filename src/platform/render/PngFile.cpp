// SPDX-License-Identifier: MIT
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace hs {

bool writePng(const std::string& path, int w, int h, const std::uint32_t* argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace hs
