// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace hs {

/// Writes w x h pixels, 0xAARRGGBB, rows top down, as a PNG file (tools,
/// tests and fixtures). Returns false when the file cannot be written.
bool writePng(const std::string& path, int w, int h, const std::uint32_t* argb);

}  // namespace hs
