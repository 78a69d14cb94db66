// SPDX-License-Identifier: MIT
#include "platform/io/Files.h"

#include <SDL.h>

namespace hs {

std::string Files::assetPath(const std::string& relative) const {
    if (root_.empty()) return relative;
    return root_ + "/" + relative;
}

bool Files::assetExists(const std::string& relative) const {
    // ".." would step out of the asset folder; no asset needs it.
    if (relative.empty() || relative.find("..") != std::string::npos) return false;
    return exists(assetPath(relative));
}

std::optional<std::string> Files::readAsset(const std::string& relative) const {
    if (relative.find("..") != std::string::npos) return std::nullopt;
    return read(assetPath(relative));
}

std::optional<std::string> Files::read(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) data.reserve(std::size_t(size));
    char buf[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
        if (n == 0) break;
        data.append(buf, n);
    }
    SDL_RWclose(rw);
    return data;
}

bool Files::exists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace hs
