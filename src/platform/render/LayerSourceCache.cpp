// SPDX-License-Identifier: MIT
#include "platform/render/LayerSourceCache.h"

#include "platform/io/Files.h"
#include "platform/render/Picture.h"

namespace hs {

namespace {

/// A picture's bytes straight into the layer's own rows.
std::shared_ptr<const LayerSource> decode(const std::string& data, std::string& why) {
    std::shared_ptr<LayerSource> out;
    // The decoder calls this once it knows the size, and `user` carries `out` in. The stride is
    // counted in pixels, so the pitch in bytes is divided by 4.
    const auto rows = [](void* user, int w, int h, std::size_t& stride) -> std::uint32_t* {
        auto& layer = *static_cast<std::shared_ptr<LayerSource>*>(user);
        layer = LayerSource::allocate(w, h);
        if (!layer) return nullptr;
        stride = std::size_t(layer->pitch()) / 4;
        return layer->rows();
    };
    if (!decodePicture(data, rows, &out, why)) return nullptr;
    out->finish();
    return out;
}

}  // namespace

LayerSourceCache& LayerSourceCache::shared() {
    static LayerSourceCache cache(std::size_t(32) << 20);
    return cache;
}

std::shared_ptr<const LayerSource> LayerSourceCache::get(const std::string& file,
                                                         std::string* whyOut, const Admit& admit) {
    std::string why;
    const auto fail = [&]() -> std::shared_ptr<const LayerSource> {
        if (whyOut) *whyOut = why;
        return nullptr;
    };
    // The file is read even when its picture is cached, because the bytes decide whether the entry
    // still matches.
    std::optional<std::string> data = Files::read(file, Files::kMaxMedia, &why);
    if (!data) return fail();
    // Asked before the lookup, so a cached picture can be refused too. A bad header or an
    // excessive size skips `admit` and is left for decode() to report.
    if (int w = 0, h = 0;
        admit && pictureSize(*data, w, h, why) && !pictureSizeProblem(w, h) && !admit(w, h, why))
        return fail();
    std::promise<std::shared_ptr<const LayerSource>> promise;
    Ready ready;
    bool mine = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(file);
        if (it != entries_.end() && it->second.data == *data) {
            it->second.used = ++clock_;
            ready = it->second.source;
        } else {
            if (it != entries_.end()) {
                // An entry still being decoded has 0 bytes, so replacing it leaves the total
                // right; threads waiting on it hold their own copy of the future.
                bytes_ -= it->second.bytes;
                entries_.erase(it);
            }
            Entry& e = entries_[file];
            e.data = *data;
            // The future is published under the lock but filled after it is released: later
            // callers for the same bytes wait for this decode, while other files are not held up.
            e.source = ready = promise.get_future().share();
            e.used = ++clock_;
            mine = true;
        }
    }
    if (!mine) {  // decoded already, or by another thread now
        auto source = ready.get();
        // The detailed reason stays with the thread that decoded, so those that waited give a
        // general one.
        if (!source) why = "it cannot be decoded";
        return source ? source : fail();
    }
    auto source = decode(*data, why);
    if (!source && whyOut) *whyOut = why;
    // Set before the entry is looked up again, so waiting threads get their result even if the
    // entry has been replaced.
    promise.set_value(source);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(file);
    // Another thread may have replaced the entry since (the file changed).
    if (it == entries_.end() || it->second.data != *data) return source;
    if (!source) {
        entries_.erase(it);
        return source;
    }
    // A size above 0 marks the entry as decoded, which lets trim() and clear() remove it.
    it->second.bytes = source->bytes();
    bytes_ += it->second.bytes;
    trim(file);
    return source;
}

// Call with mutex_ held. With a 32 MB budget, 20 MB held and 16 MB added make 36 MB, so the least
// recently used goes.
void LayerSourceCache::trim(const std::string& keep) {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first != keep && it->second.bytes > 0 &&
                (oldest == entries_.end() || it->second.used < oldest->second.used))
                oldest = it;
        // Only `keep` and unfinished entries remain, so the total may stay over budget.
        if (oldest == entries_.end()) return;
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

void LayerSourceCache::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Pictures still being decoded stay: their threads fill them in.
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.bytes > 0) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

std::size_t LayerSourceCache::bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

}  // namespace hs
