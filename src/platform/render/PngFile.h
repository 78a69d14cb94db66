// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace hs
