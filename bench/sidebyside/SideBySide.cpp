// SPDX-License-Identifier: MIT
// The game runtime's half of the side-by-side benchmark: plays the scene that
// make_scenes.py wrote and prints what run.py reads.
//
//     handspa_sidebyside --assets OUT/ours [--headless] [--frames 600]
//
// It loads "Empty", then times the load of "Bench", prints "BENCH first_frame"
// once the first frame of it has run (and, with a window, has been drawn), runs
// the frames (unpaced, or at the display's rate with HANDSPA_BENCH_PACED=1)
// and prints one line "BENCH {json}": mean and p99 frame time, CPU
// time per frame over all threads, the scene load and the erase-mask cost.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Measure.h"
#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "platform/app/Main.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/EraseMask.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace bench;


/// Starts the pulses of the objects tagged "Pulse" and sweeps the brush over
/// the mask: round a circle of `radius` pixels in `periodFrames` frames,
/// erasing on even turns and painting `paint` back on odd ones. The stroke is
/// timed: the layer is drawn at its own size, so nothing is copied for it later.
class BenchDriver : public hs::Component {
public:
    static const hs::ComponentType& type() {
        static const hs::ComponentType t = hs::ComponentType::make<BenchDriver>("BenchDriver")
                                               .field("mask", &BenchDriver::mask)
                                               .field("brush", &BenchDriver::brush)
                                               .field("radius", &BenchDriver::radius)
                                               .field("periodFrames", &BenchDriver::periodFrames)
                                               .field("paint", &BenchDriver::paint)
                                               .field("pulseFrom", &BenchDriver::pulseFrom)
                                               .field("pulseTo", &BenchDriver::pulseTo)
                                               .field("pulseSeconds", &BenchDriver::pulseSeconds);
        return t;
    }
    hs::ObjectRef mask;
    float brush = 40, radius = 180;
    int periodFrames = 120;
    hs::Color paint;
    float pulseFrom = 1, pulseTo = 1.3f, pulseSeconds = 0.5f;

    std::vector<double> eraseUs;  // one per frame

    void awake() override {
        if (hs::EraseMask* m = mask.get() ? mask.get()->get<hs::EraseMask>() : nullptr)
            m->setPaintColor(int(std::lround(paint.r * 255)), int(std::lround(paint.g * 255)),
                             int(std::lround(paint.b * 255)), int(std::lround(paint.a * 255)));
    }

    void start() override {
        for (hs::GameObject* o : world().findWithTag("Pulse")) {
            o->setLocalScale({pulseFrom, pulseFrom, 1});
            world()
                .tweens()
                .scaleTo(*o, {pulseTo, pulseTo, 1}, pulseSeconds)
                .ease(hs::Ease::OutQuad)
                .loops(-1);
        }
        eraseUs.reserve(1024);
    }

    void update(float) override {
        hs::EraseMask* m = mask.get() ? mask.get()->get<hs::EraseMask>() : nullptr;
        if (!m || m->layer().width() == 0) return;
        hs::PixelLayer& layer = m->layer();
        const float cx = float(layer.width()) / 2, cy = float(layer.height()) / 2;
        const auto at = [&](int i) {
            const float a = 2 * 3.14159265f * float(i) / float(periodFrames);
            return hs::Vec2{cx + radius * std::cos(a), cy + radius * std::sin(a)};
        };
        const bool erase = (frame_ / periodFrames) % 2 == 0;
        const std::uint32_t argb = erase ? 0 : m->paintArgb();
        const auto t0 = Clock::now();
        layer.stroke(at(frame_ > 0 ? frame_ - 1 : 0), at(frame_), brush / 2, brush / 2, argb);
        eraseUs.push_back(msSince(t0) * 1e3);
        ++frame_;
    }

private:
    int frame_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hs::Options options;
    if (auto err = hs::Options::parse(args, options)) {
        std::fprintf(stderr, "handspa_sidebyside: %s\n", err->c_str());
        return 2;
    }
    const long frames = options.frames >= 0 ? options.frames : 600;
    const bool drawing = !options.headless;
    options.scene = "Empty";
    options.noAds = true;
    if (options.trace.empty()) options.trace = "/dev/null";
    if (options.width == 1350 && options.height == 900) options.width = 1280, options.height = 720;

    hs::App app(options, [](hs::ComponentRegistry& r) { r.add(BenchDriver::type()); });
    // Frame times are measured unpaced; HANDSPA_BENCH_PACED=1 runs at the
    // display's rate as the game does, to measure the CPU a second of play costs.
    const char* pacedEnv = std::getenv("HANDSPA_BENCH_PACED");
    const bool paced = drawing && pacedEnv && std::string(pacedEnv) == "1";
    app.setPaced(paced);
    if (const int status = app.start("Empty")) return status;
    const auto loadStart = Clock::now();
    if (auto err = app.world().loadSceneNow("Bench")) {
        std::fprintf(stderr, "handspa_sidebyside: %s\n", err->c_str());
        return 2;
    }
    const double loadMs = msSince(loadStart);
    app.runFrames(1);
    std::printf("BENCH first_frame\n");
    std::fflush(stdout);

    auto* driver = app.world().find("Driver")->get<BenchDriver>();
    std::vector<double> frameMs;
    frameMs.reserve(std::size_t(frames));
    const double cpu0 = cpuMs();
    auto last = Clock::now();
    // HANDSPA_BENCH_SHOT=FILE saves the frame half way, to look at (not for timed runs).
    const char* shot = std::getenv("HANDSPA_BENCH_SHOT");
    for (long i = 0; i < frames; ++i) {
        if (!app.runFrames(1)) break;
        if (shot && i == frames / 2) app.screenshot(shot);
        const auto now = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    const double cpu = cpuMs() - cpu0;
    std::vector<double> erase(driver->eraseUs.begin() + 1, driver->eraseUs.end());
    std::printf(
        "BENCH {\"engine\": \"ours\", \"drawing\": %s, \"frames\": %zu, \"load_ms\": %.3f, "
        "\"frame_mean_ms\": %.4f, \"frame_p99_ms\": %.4f, \"cpu_ms_per_frame\": %.4f, "
        "\"erase_mean_us\": %.3f, \"paced\": %s, \"renderer\": \"%s\"}\n",
        drawing ? "true" : "false", frameMs.size(), loadMs, mean(frameMs),
        percentile(frameMs, 0.99), frameMs.empty() ? 0 : cpu / double(frameMs.size()), mean(erase),
        paced ? "true" : "false",
        !drawing                     ? "none (headless)"
        : app.renderer().onDevice() ? "SDL's accelerated renderer (textured quads)"
                                    : "software frame, presented by SDL's window framebuffer");
    std::fflush(stdout);
    return 0;
}
