// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/PngFile.h"

namespace hs {

/// The most pixels a picture may have on a side (a phone's GPU takes no larger texture).
inline constexpr int kMaxPictureSide = 8192;
/// The most pixels one picture may have decoded (32 MB): the game's largest
/// backdrop has 1.2 million.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t(8) << 20;
/// The most pixels all the pictures that a scene holds may have together
/// (64 MB decoded): the game's fullest scene holds 5.7 million.
inline constexpr std::int64_t kMaxScenePixels = std::int64_t(16) << 20;

/// Width and height as a picture file's header states them, read without
/// decoding (PNG and JPEG). False, with `why`, for another format or a header
/// that says nothing sensible.
bool pictureSize(const std::string& bytes, int& w, int& h, std::string& why);
/// Why a picture of w x h pixels is not decoded (too large on a side, or in
/// all), or nullopt.
std::optional<std::string> pictureSizeProblem(int w, int h);

/// Decodes a picture file's bytes (PNG by the game's own reader, JPEG by
/// SDL_image once the game has walked its segments: cut off or with too
/// little picture data for its size, it is damaged) into the rows that `rows`
/// gives, once its header's size is checked against the limits above. False,
/// with `why`, for anything else: not a picture, too large, damaged.
bool decodePicture(const std::string& bytes, PngRows rows, void* user, std::string& why);

}  // namespace hs
