// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/render/Picture.h"

namespace hs {

/// The decoded pixels of the pictures that the running scene holds (sprites,
/// UI images, masks, erase-mask layers; each file once), held to
/// kMaxScenePixels: a picture is counted from its header before it is
/// decoded, and one that would take the scene past the limit is not decoded.
/// One per world (`services().state<PictureBudget>()`); safe on any thread
/// (a scene's pictures are read on several at once).
class PictureBudget {
public:
    /// A scene starts: nothing is held by it yet (the loader calls this).
    void newScene();
    /// Counts the picture in `file` of w x h pixels for the running scene
    /// (once: a second call for the same file holds nothing more). False,
    /// with `why`, when it would take the scene's pictures past the limit.
    bool take(const std::string& file, int w, int h, std::string& why);
    /// Which scene is running: it changes with every newScene().
    std::uint64_t scene() const;
    /// Pixels the running scene's pictures hold.
    std::int64_t held() const;
    /// Another limit than kMaxScenePixels (tests, with small pictures).
    void setLimit(std::int64_t pixels);

private:
    mutable std::mutex mutex_;
    std::int64_t limit_ = kMaxScenePixels;
    std::uint64_t scene_ = 1;
    std::int64_t held_ = 0;
    std::unordered_map<std::string, std::int64_t> files_;
};

}  // namespace hs
