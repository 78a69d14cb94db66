// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace hs {

class Renderer;

/// The desktop (or Android) window. The app owns the event loop; the window
/// takes a (counted) hold on SDL's video while open. It draws through SDL's
/// accelerated renderer (OpenGL, OpenGL ES 2 on Android) when one can be
/// made, presenting with vsync where offered; otherwise it shows the
/// renderer's software surface as it is. It also switches between windowed
/// and desktop full screen.
class Window {
public:
    Window() = default;
    ~Window() { close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens a resizable window, with an accelerated renderer unless
    /// `software`. False, with SDL's reason in error(), on failure; a renderer
    /// that cannot be made (no GL driver) is no failure: the window draws in
    /// software (see fallback()). No display to show it on (SDL would take a
    /// driver that shows nothing) is a failure too, with noDisplay().
    bool open(const std::string& title = "Hand Spa", int width = 1350, int height = 900,
              bool software = false);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    /// SDL's id of the window, to match window events.
    unsigned id() const;
    /// The drawable size in pixels ([0, 0] when closed).
    Vec2 size() const;
    /// The refresh rate of the display that shows the window, frames a
    /// second; 0 when the display does not say.
    double refreshRate() const;
    /// The accelerated renderer the frames are drawn with; nullptr: software.
    SDL_Renderer* device() const { return device_; }
    /// SDL's name of the renderer that draws ("opengl", "opengles2"), or "software".
    std::string rendererName() const;
    /// Why there is no accelerated renderer, when one was asked for and not made.
    const std::string& fallback() const { return fallback_; }
    /// Whether presenting waits for the display's vertical blank.
    bool vsync() const { return vsync_; }
    /// Turns the vsync of the accelerated renderer off (frames as fast as
    /// they go) or on again, where the renderer can.
    void setVsync(bool on);
    /// Resizes the renderer to the window when they differ (call before drawing).
    void fit(Renderer& renderer) const;
    /// Shows the last frame; a software frame of another size (a resize in
    /// between) is scaled.
    void present(const Renderer& renderer);
    /// F11 / Alt+Enter: desktop full screen and back.
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    const std::string& error() const { return error_; }
    /// open() failed for want of a display; error() says why ("DISPLAY is not set").
    bool noDisplay() const { return noDisplay_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    bool vsync_ = false;
    std::string fallback_;
    bool fullscreen_ = false;
    bool videoInit_ = false;
    bool noDisplay_ = false;
    std::string error_;
};

}  // namespace hs
