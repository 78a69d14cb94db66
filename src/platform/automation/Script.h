// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hs {

class Preferences;

/// Exit statuses of a scripted run of the game binary.
enum ScriptStatus : int {
    kScriptPassed = 0,  ///< every command succeeded
    kScriptFailed = 1,  ///< a command failed while running
    kScriptBad = 2,     ///< the script (or the command line, or a scene) is wrong
};

/// Where a command points: an object by name, each active object of a tag, or
/// a world point.
struct ScriptTarget {
    enum class Kind { Object, Tag, Point };
    Kind kind = Kind::Object;
    std::string name;  ///< Object: the object's name; Tag: the tag without '#'
    Vec2 point;        ///< Point: world units
    std::string text;  ///< as written in the script, for messages
};

/// One script line, parsed. Which members count depends on the command.
struct ScriptCommand {
    enum class Kind {
        Wait,    ///< seconds
        Frames,  ///< count
        Press,   ///< target
        Move,    ///< target, seconds
        Release,
        Tap,   ///< target
        Drag,  ///< target to target2, seconds
        Rub,   ///< tool over target, count
        Hold,  ///< tool over target, seconds
        Back,
        Gate,       ///< pass
        Call,       ///< object (may be empty), component, operation, hasArg/count
        Until,      ///< text
        UntilNew,   ///< text: a line traced after the command starts
        Timeout,    ///< seconds
        Expect,     ///< text
        ExpectNot,  ///< text
        Shot,       ///< text: the file name
        Pref,       ///< text: the key; count: the value
        /// The next move, as the hint shows it: seconds (0: the move's own);
        /// with text, move after move until that line is traced (or, with
        /// pass, while the next move is text: "rub Tool").
        Follow,
    };
    Kind kind = Kind::Wait;
    int line = 0;         ///< 1-based line in the script file
    std::string source;   ///< the line as written, trimmed
    ScriptTarget tool;    ///< Rub, Hold: what is pressed; Press, Move, Tap, Drag: the target
    ScriptTarget target;  ///< Rub, Hold: what the tool works on; Drag: where it ends
    float seconds = 0;
    int count = 0;
    bool hasArg = false;  ///< Call: an int argument was given (in count)
    bool pass = false;    ///< Gate: pass (true) or cancel (false); Follow: while
    std::string text;
    std::string object, component, operation;  ///< Call
};

/// A preference a script sets before the first scene starts.
struct ScriptPref {
    std::string key;
    int value = 0;
    int line = 0;
};

/// A play script: one command per line (see DESIGN.md, Automation). Blank
/// lines and lines that begin with '#' are skipped. The `pref` lines before
/// any other command are the initial prefs, kept apart from commands().
class Script {
public:
    /// The most lines a script may have (the game's longest has some hundreds).
    static constexpr std::size_t kMaxLines = 100000;
    /// Parses the whole text; false at the first bad line, with error() as
    /// "FILE:LINE: what is wrong" (or more than kMaxLines lines: "FILE: N
    /// lines, ..."). `file` only names the script in messages; a message
    /// quotes at most kMaxQuoted bytes of a word.
    bool parse(std::string_view text, std::string file);
    /// Reads the file and parses it; an unreadable file is an error too.
    bool load(const std::string& path);

    const std::string& file() const { return file_; }
    const std::string& error() const { return error_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::vector<ScriptPref>& initialPrefs() const { return initialPrefs_; }
    /// Writes the initial prefs (the app calls this before the first scene loads).
    void applyInitialPrefs(Preferences& prefs) const;

private:
    std::string file_;
    std::string error_;
    std::vector<ScriptCommand> commands_;
    std::vector<ScriptPref> initialPrefs_;
};

}  // namespace hs
