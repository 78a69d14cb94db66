// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace hs {

class Files;

/// Where the game's store page is: assets/settings/store.json,
/// {"host": "store.handspa.example", "package": "com.handspa.game"}.
/// The committed values are our own placeholders; a release build writes
/// the real host and package identifier into that file.
struct StoreSettings {
    static constexpr const char* kFile = "settings/store.json";

    std::string host;
    std::string package;

    /// Reads kFile through Files; nullopt with the reason in `error`.
    static std::optional<StoreSettings> load(const Files& files, std::string& error);
};

/// "https://HOST/store/apps/details?id=PACKAGE", the package percent-encoded
/// (RFC 3986 unreserved characters kept, every other byte %XX, upper-case hex).
/// Empty when the host is empty or holds anything but letters, digits, '.'
/// and '-', or the package is empty: the caller reports it.
std::string storeUrl(const StoreSettings& settings);
/// Percent-encodes a query value as storeUrl does.
std::string percentEncode(const std::string& value);

}  // namespace hs
