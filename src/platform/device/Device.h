// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace hs {

class Trace;

/// What the game asks of the device: quit, keep the screen in landscape.
/// Every request is traced ("@quit").
class Device {
public:
    explicit Device(Trace& trace) : trace_(trace) {}

    /// Ends the application after this frame.
    void quit();
    bool quitRequested() const { return quit_; }
    /// The game runs in landscape-left; a desktop window has nothing to turn.
    void forceLandscapeLeft() {}

private:
    Trace& trace_;
    bool quit_ = false;
};

}  // namespace hs
