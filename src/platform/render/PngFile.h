// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hs {

/// How a PNG file is written: pictures keep their alpha and are packed
/// tightly; screen frames are opaque and are written fast, since a script
/// takes dozens of them in a run.
enum class PngKind { Picture, Frame };

/// Writes w x h pixels, 0xAARRGGBB, rows top down `pitch` bytes apart (0:
/// w * 4), as a PNG file. A Frame drops the alpha. `text` is kept as the
/// file's text chunks (key, value; screenshots say which scene they show and
/// where they come in the run, for tools/contact_sheet.py). Returns false,
/// with the reason in SDL_GetError(), when the file cannot be written.
using PngText = std::vector<std::pair<std::string, std::string>>;
bool writePng(const std::string& path, int w, int h, const std::uint32_t* argb,
              std::size_t pitch = 0, PngKind kind = PngKind::Picture, const PngText& text = {});

/// Reads a PNG file of any colour type into 0xAARRGGBB pixels (straight
/// alpha, rows packed w apart), through SDL's file access like every read.
/// False, with the reason in SDL_GetError(), when it is missing or not a
/// readable PNG; `argb` is then empty.
bool readPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& argb);
/// The same for a PNG file's bytes already in memory.
bool readPngData(const std::string& data, int& w, int& h, std::vector<std::uint32_t>& argb);

/// Where a decoded picture goes: called once with its size, returns the first
/// of h rows of w pixels (0xAARRGGBB) that lie `stride` pixels apart (stride
/// starts as w), or nullptr to give up.
using PngRows = std::uint32_t* (*)(void* user, int w, int h, std::size_t& stride);
/// Decodes a PNG file's bytes straight into the caller's rows. False, with
/// the reason in SDL_GetError(), when it is not a readable PNG.
bool readPngData(const std::string& data, PngRows rows, void* user);

}  // namespace hs
