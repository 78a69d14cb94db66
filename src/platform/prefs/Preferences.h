// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <cstddef>
#include <string>
#include <string_view>

namespace hs {

/// The integer preferences store: one small text file, "KEY=VALUE" per line.
/// Every write replaces the file atomically (write a temporary file, flush,
/// rename), so a crash at any moment leaves either the old or the new file;
/// then it replaces "FILE.last-good" the same way with the same text, the copy
/// that a damaged file is recovered from. An empty path keeps the values in
/// memory only and never touches the disk.
///
/// The file is exactly what set() writes: lines "KEY=VALUE\n", the last one
/// ended too, and last of all "#check=N", N the CRC-32 of the lines before it.
/// A key is printable ASCII without space or '=' and does not start with '#';
/// a value is a decimal 32-bit signed int ("-12", no '+', no spaces). A
/// repeated key is not damage: the last line wins. Anything else (a line
/// without '=', an empty key or value, a number out of range, control bytes,
/// a last line without its newline, which is how a cut-off file looks, a
/// check that does not match) is damage, and damage anywhere means the whole
/// file is not trusted. A file without its check line (written by hand, or
/// by a game from before the checks) is trusted unless a good copy lies
/// beside it.
///
/// A damaged file is moved aside to "FILE.damaged" and the values come from
/// the last good copy (or are all defaults when it is missing or damaged
/// too), with one warning line that says both.
class Preferences {
public:
    using Values = std::map<std::string, int, std::less<>>;
    /// A larger file is damaged: the game's own hold a few dozen short lines.
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 10;

    /// Does not read the file: set the hooks, then call load().
    explicit Preferences(std::string path = {});

    /// The stored value, or def when the key is absent.
    int get(std::string_view key, int def = 0) const;
    /// Stores the value and rewrites the whole file, even when the value is
    /// unchanged. A key that the file cannot hold (see above) is refused with
    /// a warning: nothing is stored or written and onWrite is not called.
    /// A failed write warns and keeps the value in memory for this run.
    void set(std::string_view key, int value);
    bool has(std::string_view key) const;
    const std::string& path() const { return path_; }

    /// Where warnings go, one line each: a damaged or unreadable file (once,
    /// at load), a refused key, a failed write. Unset: SDL's log.
    std::function<void(std::string_view)> onWarning;
    /// Called after every accepted set(), with the key and value (for the trace).
    std::function<void(std::string_view, int)> onWrite;

    /// Replaces the values in memory with the file's. A missing file is an
    /// empty store, silently. With an empty path, nothing changes.
    void load();
    /// "prefs.txt" in the per-user data folder for this game (created if
    /// needed), or "" (memory only) when there is no such folder.
    static std::string defaultPath();

    /// Whether set() accepts this key: non-empty printable ASCII, no space, no '='.
    static bool validKey(std::string_view key);

private:
    /// What a file on disk holds.
    struct Reading {
        enum State { Missing, Unreadable, Damaged, Good } state = Missing;
        std::string why;   ///< Unreadable, Damaged: what is wrong
        Values values;     ///< Good
        bool checked = false;  ///< Good, with a check line that matches
        std::string text;  ///< Good: the file's bytes
    };
    static Reading read(const std::string& path);
    std::string lastGoodPath() const;
    std::string damagedPath() const;
    bool save() const;
    /// Replaces one file atomically with text; warns and returns false when it cannot.
    bool replace(const std::string& path, const std::string& text) const;
    /// Deletes the temporary files that writes cut short left beside the file.
    void removeStaleTemporaries() const;
    void warn(const std::string& text) const;
    std::string path_;
    Values values_;
    mutable std::string lastGoodText_;  ///< what the copy holds, when known
};

}  // namespace hs
