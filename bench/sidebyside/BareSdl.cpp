// SPDX-License-Identifier: MIT
// The floor of the side-by-side benchmark: a bare SDL2 program that draws the
// bench scene's quads through SDL's OpenGL renderer, with nothing of a game
// runtime around it. Prints the same lines as the other two engines.
//
//     handspa_baresdl LAYOUT.json [--frames N]
//
// The 200 sprites are one texture drawn 200 times, the tweened ones scaled
// with the same ease-out-quad pulse; the erase-mask layer is a streaming
// texture whose brushed rectangle is updated each frame. Vsync is off; with
// HANDSPA_BENCH_PACED=1 each frame then sleeps to its 60 Hz deadline.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Measure.h"

namespace {

using namespace bench;

// Draws a scene described by a JSON layout and prints its timings to stdout. main loads the layout
// and picture, then calls one lambda per frame, which draws the sprites, strokes the mask in
// memory, sends the touched rectangle to its texture and presents. The lambda advances the frame
// counter that places the brush. This nanosecond clock serves only the pacing and must be the same
// clock the sleep uses; the reported times come from Clock and cpuMs.
std::uint64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
}

// x and y are the sprite's centre in window pixels; draw subtracts half the scaled size, so a
// pulsing quad grows about its middle.
struct Quad {
    float x, y;
    bool tween;
};

/// The mask's pixels (ARGB) and the brush that erases or paints a round stroke
/// into them, returning the rectangle it touched.
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;

    SDL_Rect stroke(float x0, float y0, float x1, float y1, float r, std::uint32_t argb) {
        // The box round both ends, widened by the radius and clipped to the mask; right and bottom
        // are one past the last pixel. From x = 100 to 110 with r = 20, on a wide enough mask,
        // left is 80 and right 131.
        const int left = std::max(0, int(std::floor(std::min(x0, x1) - r)));
        const int top = std::max(0, int(std::floor(std::min(y0, y1) - r)));
        const int right = std::min(w, int(std::ceil(std::max(x0, x1) + r)) + 1);
        const int bottom = std::min(h, int(std::ceil(std::max(y0, y1) + r)) + 1);
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const float px0 = float(x) + 0.5f - x0, py0 = float(y) + 0.5f - y0;
                // How far along the stroke the nearest point lies, from 0 to 1. The clamp gives
                // the stroke round ends, and a stroke of no length uses 0 instead of dividing by
                // zero, which leaves a round dot.
                const float t = len2 > 0 ? std::clamp((px0 * dx + py0 * dy) / len2, 0.0f, 1.0f) : 0;
                const float ex = px0 - t * dx, ey = py0 - t * dy;
                if (ex * ex + ey * ey <= r * r) px[std::size_t(y) * std::size_t(w) + std::size_t(x)] = argb;
            }
        // The whole searched box, not just the pixels written. A stroke wholly outside the mask
        // gives a width or height of 0.
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: handspa_baresdl LAYOUT.json [--frames N]\n");
        return 2;
    }
    long frames = -1;
    // The bound keeps argv[i + 1] in range, so a last --frames without a value is ignored.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frames") frames = std::atol(argv[i + 1]);
    const char* pacedEnv = std::getenv("HANDSPA_BENCH_PACED");
    const bool paced = pacedEnv && std::string(pacedEnv) == "1";

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "handspa_baresdl: %s\n", SDL_GetError());
        return 2;
    }
    // The load counts reading the layout and the picture, not opening the window.
    auto loadStart = Clock::now();
    nlohmann::json lay;
    {
        std::ifstream in(argv[1]);
        // With exceptions off, a missing or malformed file gives a discarded value, which the next
        // check turns into an error message.
        lay = nlohmann::json::parse(in, nullptr, false);
    }
    if (lay.is_discarded()) {
        std::fprintf(stderr, "handspa_baresdl: cannot read %s\n", argv[1]);
        return 2;
    }
    // Still negative when no count was given, so the layout decides.
    if (frames < 0) frames = lay["frames"].get<long>();
    const int width = lay["width"], height = lay["height"];
    std::vector<Quad> quads;
    for (const auto& s : lay["sprites"]) quads.push_back({s["x"], s["y"], s["tween"]});
    const auto& tw = lay["tween"];
    const float from = tw["from"], to = tw["to"], seconds = tw["seconds"];
    const auto& m = lay["mask"];
    // The first part of the load time; the clock starts again once the renderer exists and the
    // second part is added to it.
    double loadMs = msSince(loadStart);

    // SDL reads this hint while creating the renderer, so it has to be set first.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "handspa_baresdl: %s\n", SDL_GetError());
        return 2;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    loadStart = Clock::now();

    SDL_Surface* image = IMG_Load(lay["texture"].get<std::string>().c_str());
    if (!image) {
        std::fprintf(stderr, "handspa_baresdl: %s\n", IMG_GetError());
        return 2;
    }
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, image);
    // Sampled as the game samples its art (smoothly when scaled), so that
    // both draw the same quads the same way.
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
    // The size is copied out because the surface is freed on the next line.
    const int spriteW = image->w, spriteH = image->h;
    SDL_FreeSurface(image);

    Mask mask;
    mask.w = m["w"];
    mask.h = m["h"];
    const auto& fill = m["fill"];
    // The layout lists red, green, blue, alpha; the pixel is packed as ARGB, so [1, 2, 3, 4]
    // becomes 0x04010203.
    const std::uint32_t paint = std::uint32_t(fill[3].get<int>()) << 24 | std::uint32_t(fill[0].get<int>()) << 16 |
                                std::uint32_t(fill[1].get<int>()) << 8 | std::uint32_t(fill[2].get<int>());
    mask.px.assign(std::size_t(mask.w) * std::size_t(mask.h), paint);
    SDL_Texture* maskTex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             mask.w, mask.h);
    // Without blending, erased pixels, which are 0, would hide the sprites beneath instead of
    // letting them show.
    SDL_SetTextureBlendMode(maskTex, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(maskTex, nullptr, mask.px.data(), mask.w * 4);
    const SDL_FRect maskRect{float(m["x"]) - float(mask.w) / 2, float(m["y"]) - float(mask.h) / 2,
                             float(mask.w), float(mask.h)};
    const float radius = m["radius"], brush = m["brush"];
    const int period = m["period_frames"];
    loadMs += msSince(loadStart);

    int frame = 0;
    std::vector<double> eraseUs;
    const auto draw = [&](float t) {
        SDL_SetRenderDrawColor(renderer, 0x3a, 0x4a, 0x5a, 255);
        SDL_RenderClear(renderer);
        // The pulse: ease-out-quad from `from` to `to` in `seconds`, again and again.
        const float u = std::fmod(t, seconds) / seconds;
        // Halfway through, u = 0.5 gives 0.75 of the way from `from` to `to`. At the end of each
        // period it jumps back to `from`.
        const float pulse = from + (to - from) * (1 - (1 - u) * (1 - u));
        for (const Quad& q : quads) {
            const float s = q.tween ? pulse : 1;
            const SDL_FRect r{q.x - float(spriteW) * s / 2, q.y - float(spriteH) * s / 2, float(spriteW) * s,
                              float(spriteH) * s};
            SDL_RenderCopyF(renderer, sprite, nullptr, &r);
        }
        // The erase time covers the stroke and the texture update, not the drawing of the layer.
        const auto t0 = Clock::now();
        const auto at = [&](int i) {
            const float a = 2 * 3.14159265f * float(i) / float(period);
            return SDL_FPoint{float(mask.w) / 2 + radius * std::cos(a), float(mask.h) / 2 + radius * std::sin(a)};
        };
        // Each stroke starts where the last one ended, so the path has no gaps. Frame 0 has both
        // ends in one place and leaves a dot.
        const SDL_FPoint a = at(frame > 0 ? frame - 1 : 0), b = at(frame);
        // With a period of 120, frames 0 to 119 erase and 120 to 239 paint back.
        const bool erase = (frame / period) % 2 == 0;
        const SDL_Rect changed = mask.stroke(a.x, a.y, b.x, b.y, brush / 2, erase ? 0 : paint);
        // The pointer is the rectangle's first pixel, but the pitch is a full mask row, so the
        // copy steps over the pixels beside it.
        if (changed.w > 0 && changed.h > 0)
            SDL_UpdateTexture(maskTex, &changed, &mask.px[std::size_t(changed.y) * std::size_t(mask.w) +
                                                         std::size_t(changed.x)],
                              mask.w * 4);
        eraseUs.push_back(msSince(t0) * 1e3);
        SDL_RenderCopyF(renderer, maskTex, nullptr, &maskRect);
        SDL_RenderPresent(renderer);
        ++frame;
    };

    // The first frame is drawn before the frame and CPU clocks start, though its stroke still
    // counts in the erase mean. Its line is flushed so that a reader on a pipe sees it at once.
    draw(0);
    std::printf("BENCH first_frame\n");
    std::fflush(stdout);
    std::vector<double> frameMs;
    const double cpu0 = cpuMs();
    auto last = Clock::now();
    const std::uint64_t periodNs = 1000000000u / 60;
    std::uint64_t deadline = nowNs();
    for (long i = 0; i < frames; ++i) {
        SDL_Event e;
        // Events are taken off the queue and dropped, so the run always lasts its full number of
        // frames.
        while (SDL_PollEvent(&e)) {
        }
        // Animation time comes from the frame number, not the clock, so a slow run draws the same
        // pictures as a fast one.
        draw(float(i + 1) / 60);
        if (paced) {
            // Counted from the previous deadline, not from now, so that small oversleeps do not
            // add up.
            deadline += periodNs;
            const std::uint64_t now = nowNs();
            if (now < deadline) {
                timespec t{time_t(deadline / 1000000000u), long(deadline % 1000000000u)};
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
            } else {
                // After a late frame the schedule starts again from now, so the following frames
                // do not rush to catch up.
                deadline = now;
            }
        }
        // Taken after the sleep, so a paced frame time includes the waiting; the CPU time per
        // frame tells the work apart.
        const auto now = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    const double cpu = cpuMs() - cpu0;
    std::printf(
        "BENCH {\"engine\": \"sdl\", \"drawing\": true, \"frames\": %zu, \"load_ms\": %.3f, "
        "\"frame_mean_ms\": %.4f, \"frame_p99_ms\": %.4f, \"cpu_ms_per_frame\": %.4f, "
        "\"erase_mean_us\": %.3f, \"paced\": %s, \"renderer\": \"SDL %s\"}\n",
        frameMs.size(), loadMs, mean(frameMs), percentile(frameMs, 0.99),
        frameMs.empty() ? 0 : cpu / double(frameMs.size()), mean(eraseUs), paced ? "true" : "false", info.name);
    std::fflush(stdout);
    // Textures go before their renderer, since destroying the renderer frees the textures that
    // still belong to it.
    SDL_DestroyTexture(maskTex);
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
