// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <thread>

namespace hs {

/// How many threads the game may keep busy at once, its own included: the
/// machine's cores, or 1 where no thread can be started (the browser build,
/// which runs without threads).
inline unsigned hardwareThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace hs
