// SPDX-License-Identifier: MIT
#include "platform/app/EventPump.h"

#include "platform/input/Input.h"

namespace hs {

namespace {
// SDL finger ids are 64 bits wide. Keeping the low 30 bits gives a non-negative int, and the same
// finger gets the same id for its down, motion and up.
int fingerId(SDL_FingerID id) {
    return int(id & 0x3fffffff);
}

// A mouse position comes in the window's points; the game's screen is its
// pixels, more of them on a high-density display (a browser on a phone, a
// scaled desktop).
Vec2 mousePixels(Uint32 windowId, int x, int y, int w, int h) {
    int ww = 0, wh = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &ww, &wh);
    // Without a window the sizes stay 0, so this also guards the division below; the position then
    // passes unscaled, as it does when points and pixels agree.
    if (ww <= 0 || wh <= 0 || (ww == w && wh == h)) return {float(x), float(y)};
    // In a window 800 points wide with a 1600 pixel screen, x = 100 becomes 100 * 1600 / 800 =
    // 200.
    return {float(x) * float(w) / float(ww), float(y) * float(h) / float(wh)};
}
}  // namespace

// Pointer and back-key events go straight into `input`; everything else comes back as flags for
// the caller to act on, all false for an event not handled here. `w` and `h` are the screen size
// in pixels.
AppEvent translate(const SDL_Event& e, Input& input, int w, int h) {
    AppEvent out;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:  // Android ends the app: return from main now
            out.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id. Taking it would press
            // twice for one finger, since the finger cases below handle it.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerDown(Input::kMouse,
                                  mousePixels(e.button.windowID, e.button.x, e.button.y, w, h));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(Input::kMouse,
                                  mousePixels(e.motion.windowID, e.motion.x, e.motion.y, w, h));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerUp(Input::kMouse,
                                mousePixels(e.button.windowID, e.button.x, e.button.y, w, h));
            break;
        case SDL_FINGERDOWN:
            // Finger positions are fractions of the window, so they need only the pixel size: 0.5
            // on a 1280 wide screen is 640.
            input.pointerDown(fingerId(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_FINGERMOTION:
            input.pointerMove(fingerId(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_FINGERUP:
            input.pointerUp(fingerId(e.tfinger.fingerId), {e.tfinger.x * w, e.tfinger.y * h});
            break;
        case SDL_KEYUP:
            // Acting on the release gives one back per press, however often a held key repeats.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input.backReleased();
            // Alt must still be down when Return is let go.
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                out.toggleFullscreen = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.resized = true;
                    break;
                // Hidden: a browser tab in the background.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.background = true;
                    break;
                // A restore can also follow a maximise; App::pumpEvents ignores the flag unless it
                // is in the background.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.foreground = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            out.background = true;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            out.foreground = true;
            break;
        case SDL_APP_LOWMEMORY:
            out.lowMemory = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            out.renderReset = true;
            break;
        default:
            break;
    }
    // The release of a held pointer may never arrive while the app is away, so presses are dropped
    // here.
    if (out.background) input.cancelAll();
    return out;
}

}  // namespace hs
