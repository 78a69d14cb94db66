// SPDX-License-Identifier: MIT
#pragma once

namespace hs {

/// SIGTERM, SIGINT and SIGHUP (a `kill`, a `timeout`, Ctrl+C, the terminal
/// closed) asked the run to end: the handlers only note the signal, and the
/// app ends its run at the next frame, in every mode (window, headless,
/// script, random play), as a quit would: the preferences are already on
/// disk (every change is written at once), the trace is flushed, and the exit
/// status is 128 + the signal (143, 130, 129). SIGPIPE is ignored: a trace
/// whose reader went away stops on its own (Trace). Installed before SDL
/// starts, so that SDL keeps its own handlers, which only queue a quit event
/// that scripts never read, out.
class StopSignals {
public:
    static void install();
    /// The signal that arrived first, or 0.
    static int received();
    /// Forgets it (tests).
    static void clear();
};

}  // namespace hs
