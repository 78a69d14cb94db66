// SPDX-License-Identifier: MIT
#include "platform/render/PictureBudget.h"

namespace hs {

// The total and the file list are reset together: a file left in the list would pass take()
// without being counted.
void PictureBudget::newScene() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++scene_;
    held_ = 0;
    files_.clear();
}

bool PictureBudget::take(const std::string& file, int w, int h, std::string& why) {
    // Widened before multiplying, since 65536 x 65536 overflows an int.
    const std::int64_t pixels = std::int64_t(w) * h;
    std::lock_guard<std::mutex> lock(mutex_);
    // A file is counted once per scene, however many layers show it.
    if (files_.count(file)) return true;
    // Reaching the limit exactly is allowed: with 60 of 100 held, 8x5 fits and 8x6 is refused,
    // leaving the total unchanged.
    if (held_ + pixels > limit_) {
        why = std::to_string(w) + "x" + std::to_string(h) +
              " pixels, and the scene's pictures together may have no more than " +
              std::to_string(limit_);
        return false;
    }
    held_ += pixels;
    files_.emplace(file, pixels);
    return true;
}

std::uint64_t PictureBudget::scene() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return scene_;
}

std::int64_t PictureBudget::held() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

void PictureBudget::setLimit(std::int64_t pixels) {
    std::lock_guard<std::mutex> lock(mutex_);
    limit_ = pixels;
}

}  // namespace hs
