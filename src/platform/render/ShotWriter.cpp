// SPDX-License-Identifier: MIT
#include "platform/render/ShotWriter.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/PngFile.h"

namespace hs {

ShotWriter::~ShotWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool ShotWriter::save(const std::string& path, int w, int h, const std::uint32_t* argb,
                      std::size_t pitch) {
    if (w <= 0 || h <= 0 || !argb) return SDL_SetError("no pixels to write"), false;
    // Made now, so that a missing or read-only folder is known at once.
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "wb");
    if (!probe) return false;
    SDL_RWclose(probe);

    Job job{path, w, h, std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h))};
    for (int y = 0; y < h; ++y)
        std::memcpy(job.pixels.data() + std::size_t(y) * std::size_t(w),
                    reinterpret_cast<const std::uint8_t*>(argb) + std::size_t(y) * pitch,
                    std::size_t(w) * 4);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < maxQueued_; });
    queue_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    lock.unlock();
    changed_.notify_all();
    return true;
}

std::vector<std::string> ShotWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    std::vector<std::string> out;
    out.swap(failed_);
    return out;
}

void ShotWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        changed_.notify_all();  // a place in the queue is free
        const bool ok = writePng(job.path, job.w, job.h, job.pixels.data(), 0, PngKind::Frame);
        const std::string reason = ok ? std::string() : SDL_GetError();
        lock.lock();
        if (!ok) failed_.push_back(job.path + ": " + reason);
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace hs
