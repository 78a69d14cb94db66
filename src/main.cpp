// SPDX-License-Identifier: MIT
// The game binary: the command line, then the app loop.
#include <cstdio>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/app/App.h"
#include "platform/app/Main.h"
#include "platform/log/Trace.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hs::Options options;
    if (auto err = hs::Options::parse(args, options)) {
        std::fprintf(stderr, "handspa: %s\n%s", hs::printableText(*err).c_str(),
                     hs::Options::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(hs::Options::usage(), stdout);
        return 0;
    }
#ifndef __ANDROID__
    // The source tree's assets; an Android build reads them from its package.
    if (options.assets.empty()) options.assets = HANDSPA_ASSETS;
#endif
    hs::App app(options, game::registerComponents);
    return app.run(game::kFirstScene);
}
