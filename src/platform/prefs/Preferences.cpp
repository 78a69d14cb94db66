// SPDX-License-Identifier: MIT
#include "platform/prefs/Preferences.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/io/Files.h"

namespace hs {

namespace {

using Values = Preferences::Values;

bool isKeyChar(char c) {
    return c > ' ' && c < 0x7f && c != '=';
}

// The last line of every file the game writes: "#check=N", N the CRC-32 of
// all the lines before it (as a signed 32-bit number, so that the line has
// the shape of the others). A file without it is from before checks were
// written, or written by hand.
constexpr std::string_view kCheckKey = "#check";

int checksum(std::string_view body) {
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return int(std::int32_t(std::uint32_t(crc)));
}

// What a file holds: its values, or why it is damaged.
struct Parsed {
    std::optional<Values> values;
    std::string damage;    ///< "line N", "its check does not match", ...
    bool checked = false;  ///< it ends with a check line that matches
};

// The values in text, or nothing when any line is not "KEY=VALUE\n" or the
// check line is there and does not match.
Parsed parse(std::string_view text) {
    Parsed out;
    Values values;
    const std::string_view whole = text;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t lineStart = std::size_t(text.data() - whole.data());
        const std::size_t end = text.find('\n');
        const std::string_view row = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t eq = row.find('=');
        const std::string_view key = eq == std::string_view::npos ? row : row.substr(0, eq);
        const std::string_view digits = eq == std::string_view::npos ? "" : row.substr(eq + 1);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool number =
            !digits.empty() && ec == std::errc{} && ptr == digits.data() + digits.size();
        // A last line without its newline is how a cut-off file looks.
        const bool whole_line = end != std::string_view::npos;
        if (whole_line && number && key == kCheckKey) {
            if (!text.empty()) {
                out.damage = "line " + std::to_string(line) + ": the check is not the last line";
                return out;
            }
            if (value != checksum(whole.substr(0, lineStart))) {
                out.damage = "its check does not match its lines";
                return out;
            }
            out.checked = true;
            break;
        }
        if (!whole_line || !number || !Preferences::validKey(key)) {
            out.damage = "line " + std::to_string(line);
            return out;
        }
        values.insert_or_assign(std::string(key), value);
    }
    out.values = std::move(values);
    return out;
}

std::string withCheck(std::string body) {
    const int check = checksum(body);
    body.append(kCheckKey).append("=").append(std::to_string(check)).append("\n");
    return body;
}

// A key as it can be shown on one log line.
std::string printable(std::string_view key) {
    std::string out;
    for (const char c : key) {
        if (c >= ' ' && c < 0x7f) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(static_cast<unsigned char>(c)));
            out += hex;
        }
    }
    return out;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

// After a rename the folder's entry must reach the disk too, or a power cut
// can bring back the old name. Best effort: the file itself is complete.
void syncFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

bool Preferences::validKey(std::string_view key) {
    // Keys that start with '#' are the file's own (its check line).
    if (key.empty() || key[0] == '#') return false;
    for (const char c : key) {
        if (!isKeyChar(c)) return false;
    }
    return true;
}

int Preferences::get(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool Preferences::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::set(std::string_view key, int value) {
    if (!validKey(key)) {
        warn("preference key \"" + printable(key) +
             "\" refused: a key is printable ASCII without space or '='");
        return;
    }
    if (path_.empty()) {
        const int kept = rises(key) && has(key) ? std::max(get(key), value) : value;
        values_.insert_or_assign(std::string(key), kept);
    } else {
        // Memory takes the value with the write, which merges it into the file.
        changed_.insert_or_assign(std::string(key), Change{value, ++serial_});
        save();
    }
    // What the file now holds: a rising key may have kept a higher value.
    if (onWrite) onWrite(key, get(key, value));
}

unsigned Preferences::rewrite() {
    fileSeen_ = copySeen_ = Identity{};  // the folder was read back from elsewhere
    const unsigned upTo = serial_;
    save(false);
    return upTo;
}

void Preferences::stored(unsigned upTo) {
    for (auto it = changed_.begin(); it != changed_.end();)
        it = it->second.serial <= upTo ? changed_.erase(it) : std::next(it);
}

bool Preferences::rises(std::string_view key) const {
    return std::find(rising_.begin(), rising_.end(), key) != rising_.end();
}

void Preferences::lock() {
    if (lockDepth_++ > 0 || path_.empty()) return;
    // The folder, not the file: every write puts a new file in its place.
    // The other game holds it only while it writes, which a busy disk can
    // stretch to seconds; a lock that does not come within five (a game that
    // hangs holding it) is not waited for: the write goes on without it.
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path_.substr(0, slash);
    lockFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0) return;  // no folder: nothing to write into either
    for (int tries = 0; ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0; ++tries) {
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (tries == 1000) {
            warn("preferences file " + path_ +
                 ": another game holds its lock; going on without it");
            break;
        }
        ::usleep(5000);
    }
}

void Preferences::unlock() {
    if (--lockDepth_ > 0) return;
    if (lockFd_ >= 0) ::close(lockFd_);  // lets the lock go
    lockFd_ = -1;
}

Preferences::Identity Preferences::identity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

Values Preferences::merged() const {
    // A file that another game wrote since this one read it, unless it cannot
    // be trusted: then what this run holds. The file this run wrote last is
    // what it holds already.
    Reading file;
    if (fileSeen_.modified >= 0 && identity(path_) == fileSeen_) {
        file.state = Reading::Good;
        file.checked = true;
        file.values = values_;
    } else {
        file = read(path_);
    }
    if (file.state == Reading::Good && !file.checked && read(lastGoodPath()).state == Reading::Good)
        file.state = Reading::Damaged;  // cut at a line's end: see load()
    if (file.state != Reading::Good) file.values.clear();
    Values out = file.state == Reading::Good ? file.values : values_;
    for (const auto& [key, change] : changed_) out.insert_or_assign(key, change.value);
    const Values* const sides[] = {&file.values, &values_, &out};
    for (const std::string& key : rising_) {
        std::optional<int> highest;
        for (const Values* v : sides) {
            if (auto it = v->find(key); it != v->end())
                highest = std::max(highest.value_or(std::numeric_limits<int>::min()), it->second);
        }
        if (highest) out.insert_or_assign(key, *highest);
    }
    return out;
}

void Preferences::removeStaleTemporaries() const {
    // A write killed between mkstemp and rename leaves "FILE.XXXXXX" behind
    // (six letters or digits); nothing of this run is writing yet.
    namespace fs = std::filesystem;
    const fs::path file(path_);
    const std::string prefix = file.filename().string() + ".";
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool temporary = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i)
            temporary = temporary && std::isalnum(static_cast<unsigned char>(name[i]));
        std::error_code type;
        if (temporary && it->is_regular_file(type)) fs::remove(it->path(), type);
    }
}

std::string Preferences::lastGoodPath() const {
    return path_ + ".last-good";
}

std::string Preferences::damagedPath() const {
    return path_ + ".damaged";
}

Preferences::Reading Preferences::read(const std::string& path) {
    Reading r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        r.state = Reading::Missing;
        return r;
    }
    std::string why;
    const std::optional<std::string> text = Files::read(path, kMaxFileBytes, &why);
    if (!text) {
        // No preferences file of this game grows so large: damaged.
        const bool large = why.rfind("larger than", 0) == 0;
        r.state = large ? Reading::Damaged : Reading::Unreadable;
        r.why = large || why.rfind("cannot be read", 0) == 0 ? why : "cannot be read (" + why + ")";
        return r;
    }
    Parsed parsed = parse(*text);
    if (!parsed.values) {
        r.state = Reading::Damaged;
        r.why = parsed.damage;
        return r;
    }
    r.state = Reading::Good;
    r.values = std::move(*parsed.values);
    r.checked = parsed.checked;
    r.text = *text;
    return r;
}

void Preferences::load() {
    if (path_.empty()) return;
    lock();
    struct Unlock {
        Preferences& p;
        ~Unlock() { p.unlock(); }
    } unlockAtEnd{*this};
    values_.clear();
    changed_.clear();
    fileSeen_ = copySeen_ = Identity{};
    copyText_.clear();
    // Under the lock: a temporary file now is a killed write's, not another game's.
    removeStaleTemporaries();

    Reading file = read(path_);
    // A file without its check line is trusted unless a good copy lies
    // beside it: the game always writes both, each with its check, so beside
    // one it is a file cut off at the end of a line.
    Reading copy = read(lastGoodPath());
    if (file.state == Reading::Good && !file.checked && copy.state == Reading::Good) {
        file.state = Reading::Damaged;
        file.why = "its check line is missing";
    }
    if (file.state == Reading::Good) {
        values_ = std::move(file.values);
        fileSeen_ = identity(path_);
        if (copy.state == Reading::Good && copy.text == file.text) {
            copySeen_ = identity(lastGoodPath());
            copyText_ = copy.text;
        }
        return;
    }
    if (file.state == Reading::Missing && copy.state == Reading::Missing) return;  // a first start

    // Say what is wrong with the file, what became of it, and where the values come from.
    std::string line = "preferences file " + path_;
    if (file.state == Reading::Missing) line += " is missing";
    if (file.state == Reading::Unreadable) line += " " + file.why;
    if (file.state == Reading::Damaged) {
        line += " is damaged (" + file.why + ")";
        // Kept for whoever wants to look: the next write replaces the file.
        std::error_code ec;
        std::filesystem::rename(path_, damagedPath(), ec);
        line += ec ? "; it could not be kept aside (" + ec.message() + ")"
                   : "; kept as " + damagedPath();
    }
    if (copy.state == Reading::Good) {
        values_ = std::move(copy.values);
        warn(line + "; recovered from " + lastGoodPath());
        // The file is whole again at once, not only at the next write.
        if (file.state != Reading::Unreadable) save();
        return;
    }
    const std::string none = copy.state == Reading::Missing ? "no copy to recover from"
                                                            : lastGoodPath() + " is damaged too";
    warn(line + "; " + none + "; starting from defaults");
}

bool Preferences::save(bool sync) {
    if (path_.empty()) return true;
    lock();
    values_ = merged();
    std::string body;
    for (const auto& [key, value] : values_) {
        body += key;
        body += '=';
        body += std::to_string(value);
        body += '\n';
    }
    const std::string text = withCheck(std::move(body));
    bool ok = replace(path_, text);
    fileSeen_ = ok ? identity(path_) : Identity{};
    // The copy beside it, written the same way once the file is whole: a
    // kill between the two leaves the new file and the last good copy.
    if (ok &&
        !(text == copyText_ && copySeen_.modified >= 0 && identity(lastGoodPath()) == copySeen_)) {
        const bool copied = replace(lastGoodPath(), text);
        copySeen_ = copied ? identity(lastGoodPath()) : Identity{};
        copyText_ = copied ? text : std::string();
    }
    unlock();
#ifndef __EMSCRIPTEN__
    // In the file now; a browser's storage still has to hold them (stored()).
    if (ok) changed_.clear();
#endif
#ifdef __EMSCRIPTEN__
    // A browser keeps the files in IndexedDB once they are synced there
    // (src/web/pre.js), where another tab's writes are read back first.
    if (ok && sync) {
        EM_ASM({
            if (Module.syncPreferences) Module.syncPreferences();
        });
    }
#else
    (void)sync;
#endif
    return ok;
}

bool Preferences::replace(const std::string& path, const std::string& text) const {
    // Only a file is replaced: renaming onto a FIFO or a device would put a
    // file in its place (as root, /dev/zero itself).
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        warn("preferences file " + path + " not written (not a file)");
        return false;
    }
    // The temporary file sits beside the real one because rename() is atomic
    // only within one file system; a unique name keeps two running copies of
    // the game from writing into the same temporary file.
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int err = errno;
        warn("preferences file " + path + " not written (" + std::strerror(err) + ")");
        return false;
    }
    // fsync before rename: otherwise the rename can reach the disk before the
    // data does, and a power cut leaves an empty file under the real name.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        warn("preferences file " + path + " not written (" + std::strerror(err) + ")");
        return false;
    }
    syncFolder(path);
    return true;
}

void Preferences::warn(const std::string& text) const {
    if (onWarning) {
        onWarning(text);
    } else {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
    }
}

std::string Preferences::defaultPath(std::string* why) {
    char* folder = SDL_GetPrefPath("handspa", "HandSpa");
    if (!folder) {
        if (why) *why = SDL_GetError();
        return {};
    }
    std::string path = std::string(folder) + "prefs.txt";
    SDL_free(folder);
    return path;
}

}  // namespace hs
