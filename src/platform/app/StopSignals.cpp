// SPDX-License-Identifier: MIT
#include "platform/app/StopSignals.h"

#include <SDL.h>

#include <csignal>

namespace hs {

namespace {

// Shared between the handler and the app loop: volatile sig_atomic_t is a type that a signal
// handler may write.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStop(int sig) {
    // The first signal wins: SIGTERM (15) followed by SIGINT (2) stays 15.
    if (stopSignal == 0) stopSignal = sig;
}

}  // namespace

void StopSignals::install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#if defined(SIGTERM) && !defined(_WIN32)
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a sleep or a read returns at once
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // The terminal closed: the same as being asked to end.
    sigaction(SIGHUP, &action, nullptr);
    // A trace reader that goes away (`--trace - | head`) stops the trace,
    // not the game: a write there fails with EPIPE instead, and says so.
    std::signal(SIGPIPE, SIG_IGN);
#else
    std::signal(SIGTERM, noteStop);
    std::signal(SIGINT, noteStop);
#endif
}

int StopSignals::received() {
    return stopSignal;
}

void StopSignals::clear() {
    stopSignal = 0;
}

}  // namespace hs
