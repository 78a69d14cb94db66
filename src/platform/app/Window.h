// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Math.h"

struct SDL_Window;

namespace hs {

class Renderer;

/// The desktop window. The app owns the event loop; the window takes a
/// (counted) hold on SDL's video while open, and only opens, shows the renderer's software surface
/// (no OpenGL in between) and switches between windowed and desktop full screen.
class Window {
public:
    Window() = default;
    ~Window() { close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens a resizable window. False, with SDL's reason in error(), on failure.
    bool open(const std::string& title = "Hand Spa", int width = 1350, int height = 900);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    /// SDL's id of the window, to match window events.
    unsigned id() const;
    /// The drawable size in pixels ([0, 0] when closed).
    Vec2 size() const;
    /// The refresh rate of the display that shows the window, frames a
    /// second; 0 when the display does not say.
    double refreshRate() const;
    /// Resizes the renderer to the window when they differ (call before drawing).
    void fit(Renderer& renderer) const;
    /// Shows the last frame; a frame of another size (a resize in between) is scaled.
    void present(const Renderer& renderer);
    /// F11 / Alt+Enter: desktop full screen and back.
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    bool videoInit_ = false;
    std::string error_;
};

}  // namespace hs
