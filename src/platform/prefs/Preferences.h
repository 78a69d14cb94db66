// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hs {

/// The integer preferences store: one small text file, "KEY=VALUE" per line.
/// Every write replaces the file atomically (write a temporary file, flush,
/// rename), so a crash at any moment leaves either the old or the new file.
/// A damaged or unreadable file reads as defaults, with one warning line.
/// An empty path keeps the values in memory only.
class Preferences {
public:
    explicit Preferences(std::string path = {});

    /// The stored value, or def when the key is absent.
    int get(std::string_view key, int def = 0) const;
    void set(std::string_view key, int value);
    bool has(std::string_view key) const;
    const std::string& path() const { return path_; }

    /// Where the warning about a damaged file goes (once, at load).
    std::function<void(std::string_view)> onWarning;
    /// Called after every write, with the key and value (for the trace).
    std::function<void(std::string_view, int)> onWrite;

    /// Reads the file again (at start-up, after the hooks are in place).
    void load();
    /// The per-user data folder's preferences file for this game.
    static std::string defaultPath();

private:
    bool save() const;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace hs
