// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace hs {

/// Xlib's own handlers end the process with status 1 and Xlib's words: on a
/// protocol error (a GL driver that cannot make a context answers
/// glXCreateContext with BadValue) and when the connection to the X server
/// is lost. Installed before SDL's video starts, these are the ones SDL hands
/// errors on to: a protocol error is noted, and the window falls back to
/// drawing in software and says why; a lost connection ends the game with
/// kDisplayLost and one plain line on standard error (the preferences are on
/// disk already, the trace written up to its last line). Nothing happens
/// where the game does not talk to X (Android, a browser, no libX11).
class X11Guard {
public:
    /// The exit status when the display server goes away.
    static constexpr int kDisplayLost = 3;
    static void install();
    /// The first protocol error noted since the last call ("" if none), as
    /// "BadValue (integer parameter out of range for operation) in request
    /// 150.3"; forgotten once read.
    static std::string takeError();
};

}  // namespace hs
