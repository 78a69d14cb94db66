// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hs {

/// The game binary's command line:
///     handspa [--headless | --software] [--shots-only] [--scene NAME]
///             [--prefs FILE] [--script FILE]
///             [--trace FILE|-] [--shots DIR] [--size WxH] [--seed N]
///             [--frames N] [--assets DIR] [--no-ads]
///             [--monkey SEED [--guided | --child small|literal [--levels N]] [--events N]]
struct Options {
    bool headless = false;
    bool software = false;  ///< a window drawn in software, as headless runs are
    /// A window that plays as headless runs do (fixed 1/60 s frames as fast
    /// as they go, drawn only for screenshots) with its own renderer: to
    /// compare the window's pictures with headless ones.
    bool shotsOnly = false;
    std::string scene;  ///< first scene; empty: the game's own first scene
    std::string prefs;  ///< preferences file; empty: the per-user data folder
    std::string script;
    std::string trace;        ///< "-" standard output
    std::string shots = ".";  ///< folder for `shot` screenshots
    int width = 1350, height = 900;
    unsigned seed = 1;
    long frames = -1;    ///< stop after this many frames (-1: run on)
    std::string assets;  ///< asset folder; empty: the built-in one
    bool noAds = false;
    std::optional<unsigned> monkey;  ///< random play with this seed (not with --script)
    long events = -1;     ///< random play stops after this many input events (-1: no limit)
    bool guided = false;  ///< random play mostly makes the scene's next move (with --monkey)
    long levels = -1;     ///< guided play stops once this many levels were played to their end
    /// Guided play as one child: "small" (short strokes on the spot, a
    /// pause between moves) or "literal" (exactly what the hint shows).
    std::string child;
    bool help = false;

    /// Parses argv; on a bad command line returns the message (exit status 2).
    static std::optional<std::string> parse(const std::vector<std::string>& args, Options& out);
    static const char* usage();
};

}  // namespace hs
