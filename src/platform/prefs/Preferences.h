// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
///
/// Two games may share the file (two windows, two browser tabs): a write
/// never replaces what this run did not change. Under an advisory lock on the
/// file's folder (flock; the same lock covers load()), the file is read again
/// and only this run's changes that are not in it yet are applied to what it
/// holds now; keys that only rise (the unlocks) keep the highest value either
/// side had. The values in memory are then what was written.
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
    /// unchanged: the file as it is now (read again), with this run's changes
    /// over it. A key that the file cannot hold (see above) is refused with
    /// a warning: nothing is stored or written and onWrite is not called.
    /// A failed write warns and keeps the value in memory for this run.
    void set(std::string_view key, int value);
    /// Keys whose value never goes down, whoever writes (progress): a lower
    /// value set, or found in the file, gives way to the higher one.
    void keepRising(std::vector<std::string> keys) { rising_ = std::move(keys); }
    /// The browser: its storage read the folder back (another tab may have
    /// written since), and asks for this run's changes that it has not
    /// stored yet to be written over it again, without telling it anew.
    /// Returns the last change written, for stored().
    unsigned rewrite();
    /// The browser: its storage holds every change up to `upTo` (of rewrite()).
    void stored(unsigned upTo);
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
    /// needed), or "" (memory only) when there is no such folder; then `why`
    /// says what stands in the way (no HOME, a folder that cannot be made).
    static std::string defaultPath(std::string* why = nullptr);

    /// Whether set() accepts this key: non-empty printable ASCII, no space, no '='.
    static bool validKey(std::string_view key);

private:
    /// What a file on disk holds.
    struct Reading {
        enum State { Missing, Unreadable, Damaged, Good } state = Missing;
        std::string why;       ///< Unreadable, Damaged: what is wrong
        Values values;         ///< Good
        bool checked = false;  ///< Good, with a check line that matches
        std::string text;      ///< Good: the file's bytes
    };
    static Reading read(const std::string& path);
    std::string lastGoodPath() const;
    std::string damagedPath() const;
    /// Takes the lock (unless held), reads the file again, applies this
    /// run's changes and writes both files; `sync` tells the browser.
    bool save(bool sync = true);
    /// The values a write leaves: the file's now (or, when it cannot be
    /// trusted, this run's), this run's changes over them, rising keys at
    /// their highest.
    Values merged() const;
    bool rises(std::string_view key) const;
    /// Which file a path holds (replaced by a rename or written in place, it
    /// is another): a file this run wrote or read last, and nobody since,
    /// need not be read again.
    struct Identity {
        unsigned long long inode = 0, size = 0;
        long long modified = -1;  ///< ns; -1: none seen
        bool operator==(const Identity&) const = default;
    };
    static Identity identity(const std::string& path);
    /// Replaces one file atomically with text; warns and returns false when it cannot.
    bool replace(const std::string& path, const std::string& text) const;
    /// Deletes the temporary files that writes cut short left beside the file.
    void removeStaleTemporaries() const;
    void warn(const std::string& text) const;
    /// Holds the folder's lock from lock() to unlock(); nested calls count.
    void lock();
    void unlock();
    std::string path_;
    Values values_;
    /// What this run set and the file may not hold yet: the last value of
    /// each key and the change's number. A write that reaches the file
    /// clears them; in a browser, only its storage's stored() does.
    struct Change {
        int value = 0;
        unsigned serial = 0;
    };
    std::map<std::string, Change, std::less<>> changed_;
    unsigned serial_ = 0;
    std::vector<std::string> rising_;
    int lockFd_ = -1;
    int lockDepth_ = 0;
    Identity fileSeen_, copySeen_;  ///< the files as this run last wrote or read them
    std::string copyText_;          ///< what the copy held then
};

}  // namespace hs
