// SPDX-License-Identifier: MIT
#include "platform/io/Files.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace hs {

namespace {

std::string tooLarge(std::size_t limit) {
    return "larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

std::string Files::assetPath(const std::string& relative) const {
    if (root_.empty()) return relative;
    return root_ + "/" + relative;
}

bool Files::assetExists(const std::string& relative) const {
    // ".." would step out of the asset folder; no asset needs it.
    if (relative.empty() || relative.find("..") != std::string::npos) return false;
    return exists(assetPath(relative));
}

std::optional<std::string> Files::readAsset(const std::string& relative, std::size_t limit,
                                            std::string* why) const {
    if (relative.find("..") != std::string::npos) {
        if (why) *why = "not found";
        return std::nullopt;
    }
    return read(assetPath(relative), limit, why);
}

SDL_RWops* Files::open(const std::string& path, std::size_t limit, std::string* why) {
    auto fail = [why](std::string reason) -> SDL_RWops* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    // What the file system can tell, before opening: a FIFO would block the
    // open, a folder or a device would read nothing or forever. (An Android
    // asset is not on the file system: RWops alone finds it.)
    struct stat st {};
    const bool onDisk = ::stat(path.c_str(), &st) == 0;
    if (onDisk && !S_ISREG(st.st_mode)) return fail("not a file");
    if (onDisk && std::uintmax_t(st.st_size) > limit) return fail(tooLarge(limit));
    const int statError = onDisk ? 0 : errno;
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (!onDisk && (statError == ENOENT || statError == ENOTDIR)) return fail("not found");
        const int err = errno ? errno : statError;
        return fail(std::string("cannot be read (") + (err ? std::strerror(err) : SDL_GetError()) +
                    ")");
    }
    return rw;
}

std::optional<std::string> Files::read(const std::string& path, std::size_t limit,
                                       std::string* why) {
    SDL_RWops* rw = open(path, limit, why);
    if (!rw) return std::nullopt;
    // Counted as it comes: the file may grow, and a stream's own size is not trusted.
    std::string data;
    char buf[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
        if (n == 0) break;
        if (data.size() + n > limit) {
            SDL_RWclose(rw);
            if (why) *why = tooLarge(limit);
            return std::nullopt;
        }
        data.append(buf, n);
    }
    SDL_RWclose(rw);
    return data;
}

std::string Files::bareReason(const std::string& why) {
    const std::string prefix = "cannot be read (";
    if (why.size() > prefix.size() && why.compare(0, prefix.size(), prefix) == 0 && why.back() == ')')
        return why.substr(prefix.size(), why.size() - prefix.size() - 1);
    return why;
}

bool Files::exists(const std::string& path) {
    // Not opened when the file system knows it: opening a FIFO would block.
    // Something there that cannot be reached (a loop of links, no permission
    // on the way) exists too, so that its reader says what is wrong with it.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) return true;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace hs
