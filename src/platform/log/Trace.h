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

/// The debug log and the automation trace: one line per event. Plain lines
/// are the game's own log; lines that begin with '@' are runtime events
/// ("@scene MainMenu", "@pref level2_saves=1", "@error ...").
/// Every line is kept in memory (for scripts' expect / until) and written to
/// the sink as it comes, flushed, so a crash loses nothing.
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
    std::FILE* sink_ = nullptr;
    bool ownsSink_ = false;
    bool echoLog_ = false;
    std::vector<std::string> lines_;
    std::unordered_set<std::string> seen_;
};

}  // namespace hs
