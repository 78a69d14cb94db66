// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PngFile.h"

namespace hs {

/// Writes screenshots (opaque PNG frames) on threads of their own (up to
/// `workers`, one per spare core), so that a script taking dozens of them plays
/// on while they are encoded. save() makes
/// the file at once, so a folder that cannot take it fails the call; a write
/// that fails later is kept for finish(). At most `maxQueued` frames wait in
/// memory: a further save() waits for a turn.
class ShotWriter {
public:
    explicit ShotWriter(std::size_t maxQueued = 4, unsigned workers = 0);
    /// Waits for every queued file.
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    /// Copies w x h pixels (0xAARRGGBB, rows `pitch` bytes apart) and queues
    /// them for `path`, with the PNG text chunks `text`. False, with SDL's
    /// reason in SDL_GetError(), when the file cannot be made.
    bool save(const std::string& path, int w, int h, const std::uint32_t* argb, std::size_t pitch,
              PngText text = {});
    /// Waits until every queued file is written. Returns the ones that failed
    /// since the last call, each as "path: reason".
    std::vector<std::string> finish();

private:
    struct Job {
        std::string path;
        PngText text;
        int w, h;
        std::vector<std::uint32_t> pixels;  // rows packed, w apart
    };
    void work();

    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    unsigned maxWorkers_;
    int busy_ = 0;  // jobs the workers hold
    bool stop_ = false;
    std::vector<std::string> failed_;
    std::vector<std::thread> workers_;
};

}  // namespace hs
