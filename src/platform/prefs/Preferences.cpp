// SPDX-License-Identifier: MIT
#include "platform/prefs/Preferences.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/io/Files.h"

namespace hs {

namespace {

using Values = std::map<std::string, int, std::less<>>;

bool isKeyChar(char c) {
    return c > ' ' && c < 0x7f && c != '=';
}

// The values in text, or nothing when any line is not "KEY=VALUE\n";
// badLine gets the number (from 1) of the first such line.
std::optional<Values> parse(std::string_view text, int& badLine) {
    Values values;
    badLine = 0;
    while (!text.empty()) {
        ++badLine;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut off mid-line
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);

        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, eq);
        const std::string_view digits = line.substr(eq + 1);
        if (!Preferences::validKey(key) || digits.empty()) return std::nullopt;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc{} || ptr != digits.data() + digits.size()) return std::nullopt;
        values.insert_or_assign(std::string(key), value);
    }
    badLine = 0;
    return values;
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
    if (key.empty()) return false;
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
    values_.insert_or_assign(std::string(key), value);
    save();
    if (onWrite) onWrite(key, value);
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

void Preferences::load() {
    if (path_.empty()) return;
    values_.clear();
    removeStaleTemporaries();

    // Only "missing" is silent: that is every first start. Anything else that
    // stops the read (a folder in the way, no permission) is worth a line.
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT) return;
        warn("preferences file " + path_ + " cannot be read (" + std::strerror(err) +
             "); starting from defaults");
        return;
    }
    std::string why;
    const std::optional<std::string> text =
        S_ISREG(st.st_mode) ? Files::read(path_, kMaxFileBytes, &why) : std::nullopt;
    if (!text && why.rfind("larger than", 0) == 0) {
        // No preferences file of this game grows so large: damaged.
        warn("preferences file " + path_ + " is damaged (" + why + "); starting from defaults");
        return;
    }
    if (!text) {
        warn("preferences file " + path_ + " cannot be read; starting from defaults");
        return;
    }
    int badLine = 0;
    std::optional<Values> values = parse(*text, badLine);
    if (!values) {
        warn("preferences file " + path_ + " is damaged (line " + std::to_string(badLine) +
             "); starting from defaults");
        return;
    }
    values_ = std::move(*values);
}

bool Preferences::save() const {
    if (path_.empty()) return true;
    std::string text;
    for (const auto& [key, value] : values_) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }

    // The temporary file sits beside the real one because rename() is atomic
    // only within one file system; a unique name keeps two running copies of
    // the game from writing into the same temporary file.
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int err = errno;
        warn("preferences file " + path_ + " not written (" + std::strerror(err) + ")");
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
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        warn("preferences file " + path_ + " not written (" + std::strerror(err) + ")");
        return false;
    }
    syncFolder(path_);
    return true;
}

void Preferences::warn(const std::string& text) const {
    if (onWarning) {
        onWarning(text);
    } else {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
    }
}

std::string Preferences::defaultPath() {
    char* folder = SDL_GetPrefPath("handspa", "HandSpa");
    if (!folder) return {};
    std::string path = std::string(folder) + "prefs.txt";
    SDL_free(folder);
    return path;
}

}  // namespace hs
