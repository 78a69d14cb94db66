// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace hs {

class Files;

/// What drawing needs to know about one image besides its pixels.
struct SpriteInfo {
    int w = 0, h = 0;        ///< pixels (0 when the image cannot be read)
    Vec2 pivot{0.5f, 0.5f};  ///< fraction of the width from the left, of the height from the top
    float ppu = 128;         ///< image pixels per world unit
    bool hasBorder = false;
    std::array<float, 4> border{};  ///< nine-slice border in pixels: left, top, right, bottom
    /// The natural size in world units.
    Vec2 units() const { return {w / ppu, h / ppu}; }
};

/// Pivots and pixels per unit from assets/sprites/sprites.json:
///   {"ppu": 128, "sprites": {"sprites/hand.png": {"w": W, "h": H, "pivot": [px, py],
///                                                 "border": [l, t, r, b]}}}
/// Keys may be written with or without the leading "sprites/". An image
/// missing from the file gets the defaults and its size from its PNG header.
/// A damaged file counts as absent; problem() then says why. The file is
/// parsed once per content: every catalog of the process that reads the
/// same text shares what was parsed (each erase mask of a scene has its own
/// catalog, on a loader thread).
class SpriteCatalog {
public:
    explicit SpriteCatalog(const Files& files) : files_(&files) {}

    const SpriteInfo& info(const std::string& imagePath);
    float ppu();
    /// Empty when sprites.json was read fine or is absent.
    const std::string& problem();

    /// Rebinds to another asset folder, forgetting what was read.
    void rebind(const Files& files);

    /// What sprites.json says, parsed once and shared.
    struct Parsed {
        float ppu = 128;
        std::string problem;
        std::unordered_map<std::string, SpriteInfo> entries;
    };

private:
    void load();
    static std::shared_ptr<const Parsed> parse(const std::string& text, const Files& files);
    static void readSize(const Files& files, const std::string& imagePath, SpriteInfo& info);

    const Files* files_;
    bool loaded_ = false;
    std::shared_ptr<const Parsed> parsed_;
    std::unordered_map<std::string, SpriteInfo> unlisted_;  // sizes read from the PNGs
};

}  // namespace hs
