// SPDX-License-Identifier: MIT
#include "platform/app/Window.h"

#include <SDL.h>

#include <cstring>
#include <optional>

#include "platform/app/X11Guard.h"
#include "platform/render/Renderer.h"

namespace hs {

namespace {

/// Why there is no display to open a window on, when SDL found none: with no
/// X server (or Wayland) to reach it falls back on a driver that shows nothing.
std::optional<std::string> missingDisplay(bool started) {
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool unseen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (started && (!unseen || (asked && std::strstr(asked, driver)))) return std::nullopt;
#if defined(__linux__) && !defined(__ANDROID__)
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return std::string("DISPLAY is not set");
    if (display && *display) return std::string("DISPLAY \"") + display + "\" cannot be opened";
    return std::string("WAYLAND_DISPLAY \"") + wayland + "\" cannot be opened";
#else
    if (!started) return std::nullopt;
    return std::string("SDL found only its \"") + driver + "\" video driver";
#endif
}

}  // namespace

bool Window::open(const std::string& title, int width, int height, bool software) {
    close();
    noDisplay_ = false;
    // Before SDL's video starts: Xlib's own handlers would end the game.
    X11Guard::install();
    // Counted by SDL: harmless when the app has started video already.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string why = started ? std::string() : SDL_GetError();
    if (started) videoInit_ = true;
    if (auto none = missingDisplay(started)) {
        noDisplay_ = true;
        error_ = *none;
        close();
        return false;
    }
    if (!started) {
        error_ = why;
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    fullscreen_ = false;
    fallback_.clear();
    if (!software) {
        device_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info{};
        if (device_ && SDL_GetRendererInfo(device_, &info) == 0 &&
            (info.flags & SDL_RENDERER_ACCELERATED)) {
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            return true;
        }
        fallback_ = device_ ? std::string("the renderer \"") + info.name + "\" is not accelerated"
                            : std::string(SDL_GetError());
        // What the X server answered, when that is what stopped it (no GL driver).
        if (const std::string x = X11Guard::takeError(); !x.empty())
            fallback_ += (fallback_.empty() ? "" : "; ") + std::string("the X server said: ") + x;
        if (device_) SDL_DestroyRenderer(device_);
        device_ = nullptr;
    }
#ifndef __ANDROID__
    // Without this, SDL presents a window surface through an OpenGL texture
    // under X11, which costs more than drawing the frame. Android has no
    // window surface of its own: there the texture path is the only one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    return true;
}

void Window::setVsync(bool on) {
    // vsync_ follows only a change that SDL accepted, so vsync() keeps reporting the real state.
    if (device_ && SDL_RenderSetVSync(device_, on ? 1 : 0) == 0) vsync_ = on;
}

std::string Window::rendererName() const {
    SDL_RendererInfo info{};
    if (device_ && SDL_GetRendererInfo(device_, &info) == 0 && info.name) return info.name;
    return "software";
}

// Goes in reverse order of open(): renderer, window, then video. Each handle is cleared, so a
// second call does nothing. error_ and fallback_ are kept, to be read after a failed open().
void Window::close() {
    if (device_) SDL_DestroyRenderer(device_);
    device_ = nullptr;
    vsync_ = false;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

unsigned Window::id() const {
    // SDL gives no window the id 0, so a closed window matches no event.
    return window_ ? SDL_GetWindowID(window_) : 0;
}

Vec2 Window::size() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    if (device_ && SDL_GetRendererOutputSize(device_, &w, &h) == 0) return {float(w), float(h)};
    // The window surface has the drawable size (pixels, not points).
    if (SDL_Surface* s = SDL_GetWindowSurface(window_)) return {float(s->w), float(s->h)};
    // Last resort, in points: on a high-DPI display this can be smaller than the drawable size.
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

double Window::refreshRate() const {
    if (!window_) return 0;
    SDL_DisplayMode mode{};
    // A rate of 0 means SDL does not know it; then the desktop mode of the window's display is
    // asked.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

void Window::fit(Renderer& renderer) const {
    const Vec2 s = size();
    // An empty size leaves the renderer as it was, and an equal one avoids a resize on every
    // frame.
    if (s.x > 0 && s.y > 0 && (int(s.x) != renderer.width() || int(s.y) != renderer.height()))
        renderer.resize(int(s.x), int(s.y));
}

void Window::present(const Renderer& renderer) {
    if (!window_) return;
    if (device_) {
        // The frame was already drawn into the device, so the renderer's surface is not needed.
        SDL_RenderPresent(device_);
        return;
    }
    // Fetched anew for each frame, because a resize makes SDL's old window surface invalid. SDL
    // owns it, so it is not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* frame = renderer.surface();
    if (!target || !frame) return;
    if (target->w == frame->w && target->h == frame->h) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
    } else {
        SDL_BlitScaled(frame, nullptr, target, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
}

void Window::toggleFullscreen() {
    if (!window_) return;
    const bool on = !fullscreen_;
    // The state flips only when SDL made the switch, so after a failure the next call tries the
    // same change again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

}  // namespace hs
