// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/render/PixelLayer.h"

namespace hs {

/// Erase-mask pictures decoded once and kept for the next layer or scene visit
/// that shows the same file (level 1 has two cream layers of one picture, and
/// a player comes back to a level often). An entry is found by the file's
/// path and holds the file's bytes: a file that has changed since is decoded
/// afresh. The least recently used pictures are let go once the decoded ones
/// held here pass the budget; a layer keeps its own until it is done with it.
///
/// Safe to use from several threads (a scene's layers are read on several at
/// once): two threads asking for the same file decode it once.
class LayerSourceCache {
public:
    /// The one the game's layers use: 32 MB of decoded pictures.
    static LayerSourceCache& shared();

    explicit LayerSourceCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    /// Asked with a picture's size by its header, before it is decoded or
    /// taken from the cache: false, with why, refuses it.
    using Admit = std::function<bool(int w, int h, std::string& why)>;
    /// The picture in `file` (a full path, as RWops opens it), PNG or JPEG;
    /// nullptr, with `why` when given, when it is missing, refused or cannot
    /// be decoded (then nothing is kept, and the next call tries again).
    std::shared_ptr<const LayerSource> get(const std::string& file, std::string* why = nullptr,
                                           const Admit& admit = {});

    /// Lets every picture go (memory is short, or the app goes away).
    void clear();
    /// Decoded bytes held now.
    std::size_t bytes() const;

private:
    using Ready = std::shared_future<std::shared_ptr<const LayerSource>>;
    struct Entry {
        std::string data;  // the file's bytes
        Ready source;
        std::size_t bytes = 0;  // 0 while it is being decoded
        std::uint64_t used = 0;
    };
    void trim(const std::string& keep);

    const std::size_t budget_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace hs
