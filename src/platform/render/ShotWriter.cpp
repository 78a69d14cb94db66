// SPDX-License-Identifier: MIT
#include "platform/render/ShotWriter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Threads.h"
#include "platform/render/PngFile.h"

namespace hs {

ShotWriter::ShotWriter(std::size_t maxQueued, unsigned workers)
    : maxQueued_(maxQueued ? maxQueued : 1) {
    // The game's own thread keeps one core; encoding takes the others, up to three.
    const unsigned cores = hardwareThreads();
    maxWorkers_ = workers ? workers : std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    if (!threadsAvailable()) maxWorkers_ = 0;  // written at once, on the game's thread
}

ShotWriter::~ShotWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool ShotWriter::save(const std::string& path, int w, int h, const std::uint32_t* argb,
                      std::size_t pitch, PngText text) {
    if (w <= 0 || h <= 0 || !argb) return SDL_SetError("no pixels to write"), false;
    // Made now, so that a missing or read-only folder is known at once.
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "wb");
    if (!probe) return false;
    SDL_RWclose(probe);

    if (maxWorkers_ == 0) {
        if (!writePng(path, w, h, argb, pitch, PngKind::Frame, text))
            failed_.push_back(path + ": " + SDL_GetError());
        return true;
    }
    Job job{path, std::move(text), w, h,
            std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h))};
    for (int y = 0; y < h; ++y)
        std::memcpy(job.pixels.data() + std::size_t(y) * std::size_t(w),
                    reinterpret_cast<const std::uint8_t*>(argb) + std::size_t(y) * pitch,
                    std::size_t(w) * 4);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < maxQueued_; });
    queue_.push_back(std::move(job));
    // Another worker starts only while every one is busy.
    if (workers_.size() < maxWorkers_ && std::size_t(busy_) == workers_.size())
        workers_.emplace_back([this] { work(); });
    lock.unlock();
    changed_.notify_all();
    return true;
}

std::vector<std::string> ShotWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    std::vector<std::string> out;
    out.swap(failed_);
    return out;
}

void ShotWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {  // stopping, and nothing left to write
            SDL_TLSCleanup();  // SDL's error text for this thread, which is not SDL's own
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        changed_.notify_all();  // a place in the queue is free
        const bool ok =
            writePng(job.path, job.w, job.h, job.pixels.data(), 0, PngKind::Frame, job.text);
        const std::string reason = ok ? std::string() : SDL_GetError();
        lock.lock();
        if (!ok) failed_.push_back(job.path + ": " + reason);
        --busy_;
        changed_.notify_all();
    }
}

}  // namespace hs
