// SPDX-License-Identifier: MIT
#pragma once

#include <SDL_events.h>

namespace hs {

class Input;

/// What the app loop must do about one SDL event besides input.
struct AppEvent {
    bool quit = false;
    bool resized = false;
    bool toggleFullscreen = false;
    bool background = false;   ///< the app went to the background / was minimised
    bool foreground = false;   ///< and came back
    bool renderReset = false;  ///< the device lost its textures: reload them
    bool lowMemory = false;    ///< the system is short of memory: let caches go
};

/// Turns one SDL event into input for the game (pointer, touches, the back
/// key) and tells the loop about window and app events. The mouse and the
/// fingers are separate pointers: mouse events that SDL makes up from touches
/// are ignored, so a touch never counts twice. Finger positions arrive as
/// fractions of the window and become pixels of a w x h window.
AppEvent translate(const SDL_Event& e, Input& input, int w, int h);

}  // namespace hs
