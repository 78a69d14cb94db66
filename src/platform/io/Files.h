// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace hs {

/// Reads files through SDL's RWops, so that the same code reads from an
/// Android package. Asset paths are relative to the asset root ("scenes/X.json").
class Files {
public:
    explicit Files(std::string assetRoot = "assets") : root_(std::move(assetRoot)) {}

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
