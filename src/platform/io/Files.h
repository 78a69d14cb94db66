// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct SDL_RWops;

namespace hs {

/// The asset root when none is given: on Android the package's assets/
/// folder, which RWops opens by relative paths alone (so ""); elsewhere
/// "assets" under the working folder.
#ifdef __ANDROID__
inline constexpr const char* kDefaultAssetRoot = "";
#else
inline constexpr const char* kDefaultAssetRoot = "assets";
#endif

/// Reads files through SDL's RWops, so that the same code reads from an
/// Android package. Asset paths are relative to the asset root ("scenes/X.json");
/// an empty root opens them as they are.
class Files {
public:
    /// The most a text file of the game may hold (scenes, prefab libraries,
    /// scripts): far more than any real one, far less than runs a phone out of memory.
    static constexpr std::size_t kMaxText = std::size_t(16) << 20;
    /// The most a picture, sound or font file may hold.
    static constexpr std::size_t kMaxMedia = std::size_t(32) << 20;

    explicit Files(std::string assetRoot = kDefaultAssetRoot) : root_(std::move(assetRoot)) {}

    const std::string& assetRoot() const { return root_; }
    /// The full path of an asset, as RWops opens it.
    std::string assetPath(const std::string& relative) const;
    bool assetExists(const std::string& relative) const;
    std::optional<std::string> readAsset(const std::string& relative,
                                         std::size_t limit = kMaxText,
                                         std::string* why = nullptr) const;

    /// Any file by its own path (preferences, scripts, settings). Reads only
    /// a regular file (a folder, a device or a FIFO is refused before it is
    /// opened) and at most `limit` bytes, counted as they come, whatever size
    /// the stream reports. On failure `why` says it: "not found", "not a
    /// file", "cannot be read (REASON)" or "larger than N bytes".
    static std::optional<std::string> read(const std::string& path, std::size_t limit = kMaxText,
                                           std::string* why = nullptr);
    static bool exists(const std::string& path);
    /// The reason alone, for a message that says it cannot read already:
    /// "Permission denied" of "cannot be read (Permission denied)"; any other
    /// reason as it is.
    static std::string bareReason(const std::string& why);

    /// Opens a file to be read as a stream (a font, a tune played as it is
    /// read), with the same refusals as read(): not a regular file, or larger
    /// than `limit` by the file system's count. The caller closes it;
    /// nullptr, with `why`, on failure.
    static SDL_RWops* open(const std::string& path, std::size_t limit, std::string* why = nullptr);

private:
    std::string root_;
};

}  // namespace hs
