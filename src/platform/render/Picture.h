// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/render/PngFile.h"

namespace hs {

/// The most pixels a picture may have on a side: a bigger one would take
/// more memory than a phone gives a game (8192 x 8192 is 256 MB decoded).
inline constexpr int kMaxPictureSide = 8192;

/// Width and height as a picture file's header states them, read without
/// decoding (PNG and JPEG). False, with `why`, for another format or a header
/// that says nothing sensible.
bool pictureSize(const std::string& bytes, int& w, int& h, std::string& why);

/// Decodes a picture file's bytes (PNG by the game's own reader, JPEG by
/// SDL_image) into the rows that `rows` gives, once its header's size is
/// checked against kMaxPictureSide. False, with `why`, for anything else:
/// not a picture, too large, damaged.
bool decodePicture(const std::string& bytes, PngRows rows, void* user, std::string& why);

}  // namespace hs
