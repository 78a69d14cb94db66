// SPDX-License-Identifier: MIT
#include "platform/automation/Script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <version>

#include "platform/io/Files.h"
#include "platform/log/Trace.h"
#include "platform/prefs/Preferences.h"

namespace hs {

namespace {

using Kind = ScriptCommand::Kind;

/// What is wrong with one line; caught in Script::parse, which adds FILE:LINE.
struct BadLine {
    // The message without file or line number. Those raised through LineParser::fail begin with
    // the command word.
    std::string what;
};

// '\n' is not here because Script::parse has already cut the text at newlines. '\r' is, so a file
// with CRLF line ends parses like one with LF.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the same characters, so the caller's text must outlive it; a string of
// blanks gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A run of blanks counts as one separator, so no word is ever empty; target() relies on that when
// it reads word[0].
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

std::string inQuotes(std::string_view s) {
    return quote(s);
}

// Takes the whole word or nothing: "1.5s" is refused because the number stops before the end.
// from_chars also reads "inf" and "nan", hence the isfinite test.
std::optional<float> toFloat(std::string_view s) {
    float v = 0;
#if defined(__cpp_lib_to_chars)
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
#else
    // A library without from_chars for floats (the browser build's): strtof
    // in the "C" locale the game runs in, held to what from_chars takes (no
    // leading space or '+', no hexadecimal).
    if (s.empty() || s.find_first_of(" \t\n+xX") != std::string_view::npos) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise.
    const std::string text(s);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    v = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v))
        return std::nullopt;
#endif
    return v;
}

// Refuses a leading '+', trailing characters and values outside int: "2147483648" gives nullopt
// rather than a wrapped number.
std::optional<int> toInt(std::string_view s) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// At 60 frames a second this is 5,184,000 frames, well within an int.
constexpr float kLongestSeconds = 86400;

// Parses one line into the command it is given. The line must be trimmed and hold at least one
// word, since w_[0] is read unchecked. On a bad line it throws BadLine and may leave the command
// half filled; Script::parse then drops it.
class LineParser {
public:
    LineParser(std::string_view line, ScriptCommand& cmd)
        : line_(line), w_(words(line)), cmd_(cmd) {}

    // Each branch checks the number of words before it reads w_[1] and beyond; keep that order
    // when adding a command, or a short line reads past the end of the words.
    void parse() {
        const std::string& name = w_[0];
        if (name == "wait") {
            cmd_.kind = Kind::Wait;
            arity(1, 1, "wait S");
            cmd_.seconds = seconds(w_[1]);
        } else if (name == "frames") {
            cmd_.kind = Kind::Frames;
            arity(1, 1, "frames N");
            // 0 is accepted and runs no frame.
            cmd_.count = whole(w_[1], 0);
        } else if (name == "press" || name == "tap") {
            cmd_.kind = name == "press" ? Kind::Press : Kind::Tap;
            arity(1, 1, name + " TARGET");
            cmd_.tool = target(w_[1]);
        } else if (name == "move") {
            cmd_.kind = Kind::Move;
            arity(1, 2, "move TARGET [S]");
            cmd_.tool = target(w_[1]);
            cmd_.seconds = w_.size() > 2 ? seconds(w_[2]) : 0.25f;
        } else if (name == "release" || name == "back") {
            cmd_.kind = name == "release" ? Kind::Release : Kind::Back;
            arity(0, 0, name);
        } else if (name == "drag") {
            cmd_.kind = Kind::Drag;
            // The size tests come first so that w_[2] exists when it is compared. "drag A to B"
            // has four words, and a fifth is the duration.
            if (w_.size() < 4 || w_.size() > 5 || w_[2] != "to")
                fail("expected \"drag TARGET to TARGET2 [S]\"");
            cmd_.tool = target(w_[1]);
            cmd_.target = target(w_[3]);
            cmd_.seconds = w_.size() > 4 ? seconds(w_[4]) : 0.25f;
        } else if (name == "rub") {
            cmd_.kind = Kind::Rub;
            if (w_.size() < 4 || w_.size() > 5 || w_[2] != "over")
                fail("expected \"rub TOOL over TARGET [N]\"");
            // tool() instead of target(): what is pressed here must be an object, so X,Y is
            // refused.
            cmd_.tool = tool(w_[1]);
            cmd_.target = target(w_[3]);
            cmd_.count = w_.size() > 4 ? whole(w_[4], 1) : 1;
        } else if (name == "hold") {
            cmd_.kind = Kind::Hold;
            // Four words with "over" in place can lack just the duration; tested before the
            // general form so that the message can say so.
            if (w_.size() == 4 && w_[2] == "over") fail("missing seconds");
            if (w_.size() != 5 || w_[2] != "over") fail("expected \"hold TOOL over TARGET S\"");
            cmd_.tool = tool(w_[1]);
            cmd_.target = target(w_[3]);
            cmd_.seconds = seconds(w_[4]);
        } else if (name == "follow") {
            cmd_.kind = Kind::Follow;
            if (w_.size() > 1 && (w_[1] == "until" || w_[1] == "while")) {
                // until: the trace line it follows moves up to; while: the
                // move ("rub Tool") it goes on following.
                cmd_.pass = w_[1] == "while";
                // The first match is the second word itself, as "follow" contains neither "until"
                // nor "while". Both are five letters long, hence the 5 below. The text is cut from
                // the line, not joined from words, so its inner spaces survive.
                const std::size_t at = line_.find(w_[1]);
                cmd_.text = std::string(trim(line_.substr(at + 5)));
                if (cmd_.text.empty()) fail(cmd_.pass ? "missing move" : "missing text");
            } else {
                arity(0, 1, "follow [S] | follow until TEXT | follow while KIND OBJECT");
                // "follow 0" and a bare "follow" mean the same to the runner, which tests for more
                // than 0.
                cmd_.seconds = w_.size() > 1 ? seconds(w_[1]) : 0;
            }
        } else if (name == "gate") {
            cmd_.kind = Kind::Gate;
            arity(1, 1, "gate pass|cancel");
            if (w_[1] != "pass" && w_[1] != "cancel")
                fail("expected \"pass\" or \"cancel\", got " + inQuotes(w_[1]));
            cmd_.pass = w_[1] == "pass";
        } else if (name == "call") {
            cmd_.kind = Kind::Call;
            arity(1, 2, "call [OBJECT.]COMPONENT.OPERATION [INT]");
            callName(w_[1]);
            if (w_.size() > 2) {
                auto v = toInt(w_[2]);
                if (!v) fail(inQuotes(w_[2]) + " is not a whole number");
                // Kept apart from count so that "call Lamp.set 0" differs from "call Lamp.set";
                // the runner refuses an argument too many or too few.
                cmd_.hasArg = true;
                cmd_.count = *v;
            }
        } else if (name == "until" || name == "until-new" || name == "expect" ||
                   name == "expect-not" || name == "shot") {
            cmd_.kind = name == "until"       ? Kind::Until
                        : name == "until-new" ? Kind::UntilNew
                        : name == "expect"    ? Kind::Expect
                        : name == "shot"      ? Kind::Shot
                                              : Kind::ExpectNot;
            cmd_.text = rest();
            if (cmd_.text.empty()) fail(name == "shot" ? "missing file name" : "missing text");
            // A screenshot goes into the --shots folder, nowhere else.
            if (name == "shot" &&
                (cmd_.text.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
                 cmd_.text == "." || cmd_.text == ".."))
                fail(inQuotes(cmd_.text) + " is not a plain file name (no folders)");
        } else if (name == "timeout") {
            cmd_.kind = Kind::Timeout;
            arity(1, 1, "timeout S");
            cmd_.seconds = seconds(w_[1]);
            // seconds() has already refused negatives, so this catches 0.
            if (cmd_.seconds <= 0) fail("the time limit must be more than 0 s");
        } else if (name == "pref") {
            cmd_.kind = Kind::Pref;
            if (w_.size() == 2) fail("missing value");
            arity(2, 2, "pref KEY VALUE");
            cmd_.text = w_[1];
            auto v = toInt(w_[2]);
            if (!v) fail(inQuotes(w_[2]) + " is not a whole number");
            cmd_.count = *v;
        } else {
            // Thrown directly, since fail() would put the unknown word in front a second time.
            throw BadLine{"unknown command " + inQuotes(name)};
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw BadLine{w_[0] + ": " + what}; }

    // min and max count the words after the command word. A usage that ends in " S" or " N" gets
    // the shorter message: "wait" alone gives "missing seconds", while "move TARGET [S]" ends in a
    // bracket and shows its form.
    void arity(std::size_t min, std::size_t max, const std::string& usage) const {
        const std::size_t n = w_.size() - 1;
        if (n < min) {
            // The one thing missing is worth naming; otherwise show the form.
            if (n + 1 == min && usage.ends_with(" S")) fail("missing seconds");
            if (n + 1 == min && usage.ends_with(" N")) fail("missing number of frames");
            fail("expected \"" + usage + "\"");
        }
        // w_[max + 1] is the first word too many: for "back now" max is 0 and the message names
        // "now".
        if (n > max) fail("unexpected " + inQuotes(w_[max + 1]) + " (expected \"" + usage + "\")");
    }

    float seconds(const std::string& word) const {
        auto v = toFloat(word);
        if (!v) fail(inQuotes(word) + " is not a number of seconds");
        if (*v < 0) fail("negative duration " + clipped(word));
        // Longer would overflow the frame count (and no run waits a day).
        if (*v > kLongestSeconds) fail("more than a day: " + clipped(word) + " s");
        return *v;
    }

    int whole(const std::string& word, int min) const {
        auto v = toInt(word);
        if (!v) fail(inQuotes(word) + " is not a whole number");
        if (*v < min) fail(clipped(word) + " is less than " + std::to_string(min));
        return *v;
    }

    // '#' is tested before the comma, so "#a,b" is the tag "a,b". Any other word with a comma must
    // be a point: "1.5,-2" is x 1.5, y -2, and "1,2,3" fails because "2,3" is no number. Whether
    // an object or tag exists is not known until the script runs.
    ScriptTarget target(const std::string& word) const {
        ScriptTarget t;
        t.text = word;
        if (word[0] == '#') {
            if (word.size() == 1) fail("bad target \"#\": expected #Tag");
            t.kind = ScriptTarget::Kind::Tag;
            t.name = word.substr(1);
        } else if (const auto comma = word.find(','); comma != std::string::npos) {
            auto x = toFloat(std::string_view(word).substr(0, comma));
            auto y = toFloat(std::string_view(word).substr(comma + 1));
            if (!x || !y) fail("bad target " + inQuotes(word) + ": expected X,Y in world units");
            t.kind = ScriptTarget::Kind::Point;
            t.point = {*x, *y};
        } else {
            t.name = word;
        }
        return t;
    }

    ScriptTarget tool(const std::string& word) const {
        ScriptTarget t = target(word);
        if (t.kind == ScriptTarget::Kind::Point)
            fail("bad tool " + inQuotes(word) + ": expected an object name or #Tag");
        return t;
    }

    // Splits from the right: "Door.Left.Lock.open" gives operation "open", component "Lock" and
    // object "Door.Left"; "Lock.open" leaves the object empty.
    void callName(const std::string& word) const {
        const auto bad = [&] {
            fail("expected [OBJECT.]COMPONENT.OPERATION, got " + inQuotes(word));
        };
        const auto last = word.rfind('.');
        // Refusing last == 0 also keeps last - 1 below from wrapping round.
        if (last == std::string::npos || last == 0 || last + 1 == word.size()) bad();
        cmd_.operation = word.substr(last + 1);
        const auto prev = word.rfind('.', last - 1);
        if (prev == std::string::npos) {
            cmd_.component = word.substr(0, last);
        } else {
            // Object names may hold dots; component and operation names do not.
            cmd_.object = word.substr(0, prev);
            cmd_.component = word.substr(prev + 1, last - prev - 1);
            // Catches ".Lock.open", with no object, and "Door..open", with no component.
            if (cmd_.object.empty() || cmd_.component.empty()) bad();
        }
    }

    /// The rest of the line after the command word: inner spaces kept, the
    /// spaces around it dropped.
    std::string rest() const {
        return std::string(trim(line_.substr(w_[0].size())));  // the line starts with its word
    }

    std::string_view line_;
    std::vector<std::string> w_;
    ScriptCommand& cmd_;
};

}  // namespace

// Clears the results first, so one Script can parse again and again; after a failure both lists
// are empty and just error() and file() tell what happened.
bool Script::parse(std::string_view text, std::string file) {
    file_ = std::move(file);
    error_.clear();
    commands_.clear();
    initialPrefs_.clear();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    // Counted before any is parsed: no script of the game comes near, and a
    // file of millions of short lines would take seconds and gigabytes.
    const std::size_t lines =
        std::size_t(std::count(text.begin(), text.end(), '\n')) + (text.ends_with('\n') ? 0 : 1);
    // "a\nb" and "a\nb\n" both count as 2 lines. An empty text would count as 1, but it is let
    // through as a script without commands.
    if (!text.empty() && lines > kMaxLines) {
        error_ = file_ + ": " + std::to_string(lines) + " lines, more than the " +
                 std::to_string(kMaxLines) + " a script may have";
        return false;
    }

    bool onlyPrefsSoFar = true;
    int lineNo = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so messages give the line as an
        // editor shows it.
        ++lineNo;
        const auto eol = text.find('\n');
        const std::string_view raw = text.substr(0, eol);
        // Without a final newline eol is npos and the rest of the text is the last line; either
        // way the text shrinks, which ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);

        const std::string_view line = trim(raw);
        // '#' marks a comment just at the start of a line; in "tap #Germ" it belongs to the
        // target.
        if (line.empty() || line[0] == '#') continue;

        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.source = std::string(line);
        try {
            LineParser(line, cmd).parse();
        } catch (const BadLine& bad) {
            error_ = file_ + ":" + std::to_string(lineNo) + ": " + bad.what;
            // Drops the good lines before the bad one too, so that half a script cannot be run.
            commands_.clear();
            initialPrefs_.clear();
            return false;
        }
        // With "pref a 1", "wait 1", "pref b 2", the first goes to the initial prefs and the last
        // stays a command, set when the run reaches it.
        if (cmd.kind == Kind::Pref && onlyPrefsSoFar) {
            initialPrefs_.push_back({cmd.text, cmd.count, lineNo});
            continue;
        }
        onlyPrefsSoFar = false;
        commands_.push_back(std::move(cmd));
    }
    return true;
}

bool Script::load(const std::string& path) {
    std::string why;
    auto text = Files::read(path, Files::kMaxText, &why);
    if (!text) {
        // Leaves the same state as a failed parse: file and error set, both lists empty.
        file_ = path;
        error_ = path + ": cannot read the script" +
                 (why == "not found" ? "" : " (" + Files::bareReason(why) + ")");
        commands_.clear();
        initialPrefs_.clear();
        return false;
    }
    return parse(*text, path);
}

void Script::applyInitialPrefs(Preferences& prefs) const {
    for (const auto& p : initialPrefs_) prefs.set(p.key, p.value);
}

}  // namespace hs
