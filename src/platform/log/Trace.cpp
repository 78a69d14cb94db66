// SPDX-License-Identifier: MIT
#include "platform/log/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hs {

// Keeps a log of text lines in memory, writes each to an optional sink as it comes, and makes
// untrusted bytes fit to show in messages. Trace::open() picks the sink and notes whether it is a
// terminal; line() stores the text first, then writes it raw, or through printableText() for a
// terminal. A failed write leads to stop(), which drops the sink while the stored lines stay.
// Apart from that, clipped(), quote() and isUtf8() share sequenceAt() to step through text one
// UTF-8 character at a time.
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

void Trace::stop(int err) {
    // The game plays on (scripts read the lines kept here); the trace says
    // once why it ends early: its reader went away, the disk is full.
    const std::string why = err == EPIPE ? "its reader went away"
                            : err        ? std::strerror(err)
                                         : "it cannot be written";
    std::fprintf(stderr, "handspa: the trace to %s stopped (%s); the game plays on\n",
                 printableText(name_).c_str(), why.c_str());
    if (ownsSink_) std::fclose(sink_);
    // With a null sink, later calls to line() skip the write, so the message above appears once
    // per opened sink.
    sink_ = nullptr;
    ownsSink_ = false;
}

namespace {

/// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned c = byte(i);
    if (c < 0x80) return 1;
    const std::size_t n = c >= 0xc2 && c <= 0xdf   ? 2
                          : c >= 0xe0 && c <= 0xef ? 3
                          : c >= 0xf0 && c <= 0xf4 ? 4
                                                   : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    const unsigned second = byte(i + 1);
    // The lead byte alone cannot rule these out: e0 80 80 would be an overlong zero, and ed a0 80
    // the surrogate U+D800.
    if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second > 0x9f) ||  // overlong, surrogates
        (c == 0xf0 && second < 0x90) || (c == 0xf4 && second > 0x8f))    // overlong, past U+10FFFF
        return 0;
    return n;
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string clipped(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && i < kMaxQuoted) {
        const std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            const auto c = static_cast<unsigned char>(text[i++]);
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            continue;
        }
        // The limit counts input bytes, not escaped output: with 199 bytes taken, a two-byte
        // character would reach 201, so the cut falls at 199.
        if (i + n > kMaxQuoted) break;  // not half a character
        out.append(text.substr(i, n));
        i += n;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string quote(std::string_view token) {
    std::string out = clipped(token);
    // The last match is the marker clipped() added, even if the token holds one of its own. The
    // size test below keeps a short token such as x... (y) whole inside its quotes.
    const std::size_t cut = out.rfind("... (");
    // The length stays outside the quotes: "aaa..." (15728640 bytes).
    if (cut != std::string::npos && out.back() == ')' && token.size() > kMaxQuoted)
        out = "\"" + out.substr(0, cut + 3) + "\"" + out.substr(cut + 3);
    else
        out = "\"" + out + "\"";
    // Tests the whole token, so a bad byte past the cut is reported too.
    if (!isUtf8(token)) out += " (not UTF-8)";
    return out;
}

Trace::~Trace() {
    if (ownsSink_ && sink_) std::fclose(sink_);
}

bool Trace::open(const std::string& target, std::string* why) {
    // The old sink is let go before the new one is tried, so a failed open leaves none; the lines
    // kept in memory stay.
    if (ownsSink_ && sink_) std::fclose(sink_);
    sink_ = nullptr;
    ownsSink_ = false;
    terminal_ = false;
    if (target.empty()) return true;
    name_ = target == "-" ? "standard output" : target;
    if (target == "-") {
        // Standard output is not owned, so neither stop() nor the destructor closes it.
        sink_ = stdout;
        terminal_ = ::isatty(STDOUT_FILENO) == 1;
        return true;
    }
    // Not blocking in the open: a FIFO without a reader fails at once (and
    // one with a reader is written as a file is).
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    // O_NONBLOCK is meant for the open alone; if it stayed set, a write to a full pipe would fail
    // with EAGAIN instead of waiting.
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        sink_ = ::fdopen(fd, "w");
        if (!sink_) ::close(fd);
    }
    if (!sink_ && why) *why = errno == ENXIO ? "a FIFO that nobody reads" : std::strerror(errno);
    ownsSink_ = sink_ != nullptr;
    terminal_ = sink_ && ::isatty(::fileno(sink_)) == 1;
    return sink_ != nullptr;
}

void Trace::line(std::string_view text) {
    lines_.emplace_back(text);
    seen_.insert(lines_.back());
    if (sink_) {
        // A terminal shows what a file's bytes would make it do: written out.
        const std::string shown = terminal_ ? printableText(text) : std::string();
        const std::string_view out = terminal_ ? std::string_view(shown) : text;
        // Cleared so that stop() gets no stale error from an earlier call; zero there gives the
        // general reason.
        errno = 0;
        if (std::fwrite(out.data(), 1, out.size(), sink_) != out.size() ||
            std::fputc('\n', sink_) == EOF || std::fflush(sink_) != 0)
            stop(errno);
    } else if (echoLog_ && (text.empty() || text[0] != '@')) {
        std::printf("%s\n", printableText(text).c_str());
        std::fflush(stdout);
    }
}

}  // namespace hs
