// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hs {

/// How a PNG file is written: pictures keep their alpha and are packed
/// tightly; screen frames are opaque and are written fast, since a script
/// takes dozens of them in a run.
enum class PngKind { Picture, Frame };

/// Writes w x h pixels, 0xAARRGGBB, rows top down `pitch` bytes apart (0:
/// w * 4), as a PNG file. A Frame drops the alpha. Returns false, with the
/// reason in SDL_GetError(), when the file cannot be written.
bool writePng(const std::string& path, int w, int h, const std::uint32_t* argb,
              std::size_t pitch = 0, PngKind kind = PngKind::Picture);

/// Reads a PNG file of any colour type into 0xAARRGGBB pixels (straight
/// alpha, rows packed w apart), through SDL's file access like every read.
/// False, with the reason in SDL_GetError(), when it is missing or not a
/// readable PNG; `argb` is then empty.
bool readPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& argb);
/// The same for a PNG file's bytes already in memory.
bool readPngData(const std::string& data, int& w, int& h, std::vector<std::uint32_t>& argb);

}  // namespace hs
