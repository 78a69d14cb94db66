// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace hs {

/// Text for a terminal: control bytes (but newlines and tabs) and the C1
/// controls of UTF-8 written as \xNN and \u00NN, so that a file's bytes
/// quoted in a message (a scene's key, a script's line) cannot move the
/// cursor, change colours or ring a bell. Other UTF-8 stays as it is.
std::string printableText(std::string_view text);

/// The most of a token (a word of a script, a key or name of a scene, an
/// argument) that a message quotes: a file's 15 MB word makes no 15 MB message.
inline constexpr std::size_t kMaxQuoted = 200;
/// Text of a file or the command line as a message shows it: bytes that are
/// not UTF-8 written out as \xNN, and past kMaxQuoted bytes cut (at a
/// character's end) with "..." and its length: `aaaa... (15728640 bytes)`.
std::string clipped(std::string_view text);
/// clipped(token) in double quotes, followed by " (not UTF-8)" when it is
/// not: `"caf\xe9" (not UTF-8)`.
std::string quote(std::string_view token);
/// Whether the bytes are UTF-8 (no stray, cut or overlong sequence).
bool isUtf8(std::string_view text);

/// The debug log and the automation trace: one line per event. Plain lines
/// are the game's own log; lines that begin with '@' are runtime events
/// ("@scene MainMenu", "@pref level2_saves=1", "@error ...").
/// Every line is kept in memory (for scripts' expect / until) and written to
/// the sink as it comes, flushed, so a crash loses nothing. A sink that is a
/// terminal gets the lines as printableText(); one that cannot be written any
/// more (a pipe whose reader went away, a full disk) is let go with one line
/// on standard error, and the game plays on.
class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// "-" writes to standard output, "" nowhere, anything else to that file.
    /// Returns false, with the reason in `why`, when the file cannot be
    /// opened. A FIFO that nobody reads is refused rather than waited on.
    bool open(const std::string& target, std::string* why = nullptr);
    /// Also print plain log lines to standard output (a window run without --trace).
    void setEchoLog(bool on) { echoLog_ = on; }

    void line(std::string_view text);
    bool has(std::string_view text) const { return seen_.count(std::string(text)) != 0; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void stop(int err);
    std::FILE* sink_ = nullptr;
    std::string name_;  ///< the sink as a message names it
    bool ownsSink_ = false;
    bool terminal_ = false;
    bool echoLog_ = false;
    std::vector<std::string> lines_;
    std::unordered_set<std::string> seen_;
};

}  // namespace hs
