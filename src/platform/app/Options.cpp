// SPDX-License-Identifier: MIT
#include "platform/app/Options.h"

#include <charconv>

#include "platform/log/Trace.h"

namespace hs {

namespace {
// The whole string must be a number. from_chars skips no spaces and takes no plus sign, and an
// empty string or a value too big for long gives an error. "12x" stops at the x, so p falls short
// of end and it fails, though out already holds 12.
bool toLong(const std::string& s, long& out) {
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

// The brackets nest as the checks at the end of parse() do: --levels needs guided play, which
// needs --monkey, while --events needs --monkey alone.
const char* Options::usage() {
    return "usage: handspa [--headless | --software] [--shots-only] [--scene NAME]\n"
           "               [--prefs FILE] [--script FILE]\n"
           "               [--trace FILE|-] [--shots DIR] [--size WxH] [--seed N]\n"
           "               [--frames N] [--assets DIR] [--no-ads]\n"
           "               [--monkey SEED [--guided | --child small|literal [--levels N]]\n"
           "                [--events N]]\n";
}

// args must not include the program name, since reading starts at index 0. Options are written
// into o as they are met: a repeated one overwrites the earlier value, and after an error o may be
// partly filled.
std::optional<std::string> Options::parse(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> std::optional<std::string> {
            // Only a missing or empty value is refused. One that starts with a dash is taken as it
            // stands, so "--trace -" works, but "--scene --headless" names a scene "--headless".
            if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs a value";
            // Moves the loop's own index on, so the value is not read again as an option.
            out = args[++i];
            return std::nullopt;
        };
        std::string v;
        std::optional<std::string> err;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--shots-only") {
            o.shotsOnly = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad option after --help is still an error.
            o.help = true;
        } else if (a == "--scene") {
            err = value(o.scene);
        } else if (a == "--prefs") {
            err = value(o.prefs);
        } else if (a == "--script") {
            err = value(o.script);
        } else if (a == "--trace") {
            err = value(o.trace);
        } else if (a == "--shots") {
            err = value(o.shots);
        } else if (a == "--assets") {
            err = value(o.assets);
        } else if (a == "--size") {
            // An empty err means the value was there. If it was missing, the checks are skipped
            // and the return below the chain reports it.
            if (!(err = value(v))) {
                const auto x = v.find('x');
                long w = 0, h = 0;
                // Splits at the first x: "1350x900" gives 1350 and 900, while "1x2x3" leaves
                // "2x3", which is no number.
                if (x == std::string::npos || !toLong(v.substr(0, x), w) ||
                    !toLong(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                    return "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, such as "
                           "1350x900, not " +
                           quote(v);
                o.width = int(w);
                o.height = int(h);
            }
        } else if (a == "--seed") {
            long n = 0;
            if (!(err = value(v)) && (!toLong(v, n) || n < 0 || n > 0xffffffffL))
                return "--seed takes a whole number 0 or more, not " + quote(v);
            o.seed = unsigned(n);
        } else if (a == "--monkey") {
            long n = 0;
            if (!(err = value(v)) && (!toLong(v, n) || n < 0 || n > 0xffffffffL))
                return "--monkey takes a seed, a whole number 0 or more, not " + quote(v);
            // Seed 0 also fills the optional, so the checks below see --monkey as given.
            o.monkey = unsigned(n);
        } else if (a == "--guided") {
            o.guided = true;
        } else if (a == "--child") {
            if (!(err = value(v)) && v != "small" && v != "literal")
                return "--child takes \"small\" or \"literal\", not \"" + v + "\"";
            o.child = v;
            // Lets --levels go with --child without --guided.
            o.guided = true;
        } else if (a == "--levels") {
            long n = 0;
            if (!(err = value(v)) && (!toLong(v, n) || n < 1))
                return "--levels takes a whole number 1 or more, not " + quote(v);
            o.levels = n;
        } else if (a == "--events") {
            long n = 0;
            if (!(err = value(v)) && (!toLong(v, n) || n < 1))
                return "--events takes a whole number 1 or more, not " + quote(v);
            o.events = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!(err = value(v)) && (!toLong(v, n) || n < 0))
                return "--frames takes a whole number 0 or more, not " + quote(v);
            o.frames = n;
        } else {
            return "unknown option " + quote(a);
        }
        if (err) return err;
    }
    // Combinations are checked after the loop, so the order of the options does not matter.
    if (o.headless && o.software) return "--headless and --software cannot go together";
    if (o.monkey && !o.script.empty()) return "--monkey and --script cannot go together";
    if (o.events >= 0 && !o.monkey) return "--events needs --monkey";
    // Tested before guided, which --child sets too, so that the message names the option that was
    // typed.
    if (!o.child.empty() && !o.monkey) return "--child needs --monkey";
    if (o.guided && !o.monkey) return "--guided needs --monkey";
    if (o.levels >= 0 && !o.guided) return "--levels needs --guided";
    return std::nullopt;
}

}  // namespace hs
