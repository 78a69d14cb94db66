// SPDX-License-Identifier: MIT
#include "platform/log/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hs {

// Keeps each line given to line() in memory and sends it to the open sink or, when there is none
// and echo is on, to standard output. The sink gets the raw bytes; the echo drops lines that begin
// with '@' and passes the rest through printableText, which turns an ESC byte into \x1b. open()
// can be called again to switch targets, and ownsSink_ tells it and the destructor whether to
// close the stream.
std::string printableText(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += "\\u00";
            out += kHex[next >> 4];
            out += kHex[next & 15];
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

Trace::~Trace() {
    if (ownsSink_ && sink_) std::fclose(sink_);
}

bool Trace::open(const std::string& target, std::string* why) {
    if (ownsSink_ && sink_) std::fclose(sink_);
    sink_ = nullptr;
    ownsSink_ = false;
    if (target.empty()) return true;
    if (target == "-") {
        sink_ = stdout;
        return true;
    }
    // Not blocking in the open: a FIFO without a reader fails at once (and
    // one with a reader is written as a file is).
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    // Non-blocking mode is dropped once the file is open, so a full pipe makes later writes wait
    // instead of failing.
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        sink_ = ::fdopen(fd, "w");
        if (!sink_) ::close(fd);
    }
    if (!sink_ && why) *why = errno == ENXIO ? "a FIFO that nobody reads" : std::strerror(errno);
    ownsSink_ = sink_ != nullptr;
    return sink_ != nullptr;
}

void Trace::line(std::string_view text) {
    lines_.emplace_back(text);
    seen_.insert(lines_.back());
    if (sink_) {
        std::fwrite(text.data(), 1, text.size(), sink_);
        std::fputc('\n', sink_);
        std::fflush(sink_);
    } else if (echoLog_ && (text.empty() || text[0] != '@')) {
        std::printf("%s\n", printableText(text).c_str());
        std::fflush(stdout);
    }
}

}  // namespace hs
