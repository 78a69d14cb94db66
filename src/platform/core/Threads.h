// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <thread>

namespace hs {

/// How many threads the game may keep busy at once, its own included: the
/// machine's cores, or 1 where no thread can be started (the browser build,
/// which runs without threads).
/// Whether a thread can be started at all (not in the browser build).
inline constexpr bool threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

inline unsigned hardwareThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace hs
