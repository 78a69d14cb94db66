// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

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
    explicit Files(std::string assetRoot = kDefaultAssetRoot) : root_(std::move(assetRoot)) {}

    const std::string& assetRoot() const { return root_; }
    /// The full path of an asset, as RWops opens it.
    std::string assetPath(const std::string& relative) const;
    bool assetExists(const std::string& relative) const;
    std::optional<std::string> readAsset(const std::string& relative) const;

    /// Any file by its own path (preferences, scripts, settings).
    static std::optional<std::string> read(const std::string& path);
    static bool exists(const std::string& path);

private:
    std::string root_;
};

}  // namespace hs
