// SPDX-License-Identifier: MIT
#include "platform/render/SpriteCatalog.h"

#include <SDL.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"

namespace hs {

namespace {

// Answers how large an image is, where its pivot lies and how many pixels make a world unit. The
// public getters call load() first, which reads and parses the catalog text once per object and
// leaves parsed_ set even when the file is absent. Parsed results are immutable and shared between
// catalogs through a cache guarded by a mutex, while images the text does not list are kept per
// object in unlisted_.
constexpr const char* kCatalog = "sprites/sprites.json";
constexpr const char* kPrefix = "sprites/";

// Width and height from a PNG's IHDR chunk, without decoding the image.
bool pngSize(const std::string& path, int& w, int& h) {
    SDL_RWops* rw = Files::open(path, Files::kMaxMedia);
    if (!rw) return false;
    unsigned char head[24];
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20. A shorter file fails here.
    const bool ok = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    SDL_RWclose(rw);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!ok || SDL_memcmp(head, sig, 8) != 0) return false;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               head[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace

// The new Files must outlive its use here, since just its address is kept. References that info()
// returned earlier may dangle afterwards.
void SpriteCatalog::rebind(const Files& files) {
    files_ = &files;
    loaded_ = false;
    parsed_.reset();
    unlisted_.clear();
}

float SpriteCatalog::ppu() {
    load();
    return parsed_->ppu;
}

const std::string& SpriteCatalog::problem() {
    load();
    return parsed_->problem;
}

void SpriteCatalog::load() {
    if (loaded_) return;
    loaded_ = true;
    const auto text = files_->readAsset(kCatalog);
    if (!text) {
        static const auto none = std::make_shared<const Parsed>();
        parsed_ = none;
        return;
    }
    // The last text parsed for each file, and what came of it.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::pair<std::string, std::shared_ptr<const Parsed>>>
        cache;
    const std::string key = files_->assetPath(kCatalog);
    {
        // The lock is not held while parsing, so two threads may parse the same text at once; the
        // later one replaces the entry, and both results stay alive through their shared pointers.
        std::lock_guard<std::mutex> lock(mutex);
        if (auto it = cache.find(key); it != cache.end() && it->second.first == *text) {
            parsed_ = it->second.second;
            return;
        }
    }
    parsed_ = parse(*text, *files_);
    std::lock_guard<std::mutex> lock(mutex);
    cache[key] = {*text, parsed_};
}

std::shared_ptr<const SpriteCatalog::Parsed> SpriteCatalog::parse(const std::string& text,
                                                                  const Files& files) {
    auto out = std::make_shared<Parsed>();
    try {
        const auto doc = nlohmann::json::parse(text);
        if (doc.contains("ppu") && doc["ppu"].is_number() && doc["ppu"].get<float>() > 0)
            out->ppu = doc["ppu"].get<float>();
        if (!doc.contains("sprites")) return out;
        for (const auto& [key, e] : doc["sprites"].items()) {
            SpriteInfo info;
            info.ppu = out->ppu;
            info.w = e.value("w", 0);
            info.h = e.value("h", 0);
            if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2)
                info.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
            if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4) {
                info.hasBorder = true;
                for (int i = 0; i < 4; ++i) info.border[i] = e["border"][i].get<float>();
            }
            // "hand.png" and "sprites/hand.png" both end up as "sprites/hand.png", the form info()
            // looks up.
            const std::string path = key.rfind(kPrefix, 0) == 0 ? key : kPrefix + key;
            if (info.w <= 0 || info.h <= 0) readSize(files, path, info);
            out->entries[path] = info;
        }
    } catch (const std::exception& ex) {
        // Starting afresh drops entries read before the fault, so a damaged file never applies in
        // part.
        out = std::make_shared<Parsed>();
        out->problem = std::string(kCatalog) + ": " + ex.what();
    }
    return out;
}

void SpriteCatalog::readSize(const Files& files, const std::string& imagePath, SpriteInfo& info) {
    if (!files.assetExists(imagePath) || !pngSize(files.assetPath(imagePath), info.w, info.h))
        info.w = info.h = 0;
}

const SpriteInfo& SpriteCatalog::info(const std::string& imagePath) {
    load();
    if (auto it = parsed_->entries.find(imagePath); it != parsed_->entries.end()) return it->second;
    if (auto it = unlisted_.find(imagePath); it != unlisted_.end()) return it->second;
    // Not listed: defaults, and the size read once from the file itself.
    SpriteInfo info;
    info.ppu = parsed_->ppu;
    readSize(*files_, imagePath, info);
    // An unreadable image is remembered too, with size 0 by 0. The reference survives later
    // insertions, as unordered_map does not move its elements.
    return unlisted_.emplace(imagePath, info).first->second;
}

}  // namespace hs
