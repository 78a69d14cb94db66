// SPDX-License-Identifier: MIT
#include "platform/render/SpriteCatalog.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"

namespace hs {

namespace {

constexpr const char* kCatalog = "sprites/sprites.json";
constexpr const char* kPrefix = "sprites/";

// Width and height from a PNG's IHDR chunk, without decoding the image.
bool pngSize(const std::string& path, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    unsigned char head[24];
    const bool ok = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    SDL_RWclose(rw);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!ok || SDL_memcmp(head, sig, 8) != 0) return false;
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               head[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace

void SpriteCatalog::rebind(const Files& files) {
    files_ = &files;
    loaded_ = false;
    entries_.clear();
    problem_.clear();
    ppu_ = 128;
}

float SpriteCatalog::ppu() {
    load();
    return ppu_;
}

const std::string& SpriteCatalog::problem() {
    load();
    return problem_;
}

void SpriteCatalog::load() {
    if (loaded_) return;
    loaded_ = true;
    const auto text = files_->readAsset(kCatalog);
    if (!text) return;
    try {
        const auto doc = nlohmann::json::parse(*text);
        if (doc.contains("ppu") && doc["ppu"].is_number() && doc["ppu"].get<float>() > 0)
            ppu_ = doc["ppu"].get<float>();
        if (!doc.contains("sprites")) return;
        for (const auto& [key, e] : doc["sprites"].items()) {
            SpriteInfo info;
            info.ppu = ppu_;
            info.w = e.value("w", 0);
            info.h = e.value("h", 0);
            if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2)
                info.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
            if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4) {
                info.hasBorder = true;
                for (int i = 0; i < 4; ++i) info.border[i] = e["border"][i].get<float>();
            }
            const std::string path = key.rfind(kPrefix, 0) == 0 ? key : kPrefix + key;
            if (info.w <= 0 || info.h <= 0) readSize(path, info);
            entries_[path] = info;
        }
    } catch (const std::exception& ex) {
        entries_.clear();
        ppu_ = 128;
        problem_ = std::string(kCatalog) + ": " + ex.what();
    }
}

void SpriteCatalog::readSize(const std::string& imagePath, SpriteInfo& info) const {
    if (!files_->assetExists(imagePath) || !pngSize(files_->assetPath(imagePath), info.w, info.h))
        info.w = info.h = 0;
}

const SpriteInfo& SpriteCatalog::info(const std::string& imagePath) {
    load();
    if (auto it = entries_.find(imagePath); it != entries_.end()) return it->second;
    // Not listed: defaults, and the size read once from the file itself.
    SpriteInfo info;
    info.ppu = ppu_;
    readSize(imagePath, info);
    return entries_.emplace(imagePath, info).first->second;
}

}  // namespace hs
