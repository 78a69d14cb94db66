// SPDX-License-Identifier: MIT
#include "platform/gate/ParentalGate.h"

#include <cmath>
#include <utility>

#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/log/Trace.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace hs {

namespace {
// Runs a modal challenge panel placed in canvas units. ask() stores the action and draws a
// challenge; taps from pointer() and scripted answers from answer() both go through tapDigit(),
// which runs the action after the last right digit. showing_ decides whether taps, keys and
// drawing have any effect. draw() and pointer() take their places from the same slot() and
// cancelCentre(), so picture and hit test stay together.
constexpr const char* kWords[10] = {"zero", "one", "two",   "three", "four",
                                    "five", "six", "seven", "eight", "nine"};
constexpr float kShakeTime = 0.35f;  // seconds
constexpr float kPanelY = 0.15f;
constexpr Vec2 kPanelSize{8.4f, 6.0f};
constexpr float kRowY[2] = {0.1f, -1.35f};
constexpr float kColumnStep = 1.3f;

const Color kDim{0.08f, 0.05f, 0.1f, 0.6f};
const Color kFrame{0.35f, 0.2f, 0.27f, 1};
const Color kPanel{1, 0.97f, 0.92f, 1};
const Color kInk{0.35f, 0.2f, 0.27f, 1};
const Color kKey{0.55f, 0.78f, 0.95f, 1};
const Color kDotDone{0.45f, 0.82f, 0.65f, 1};
const Color kDotOpen{0.85f, 0.82f, 0.8f, 1};

// Centre of a button by index 0 to 9, five to a row: index 7 is column 2 of row 1, so {0, -1.35}.
Vec2 slot(int index) {
    return {(float(index % 5) - 2) * kColumnStep, kRowY[index / 5]};
}

// Edges count as inside. Buttons are 1.1 wide and 1.3 apart, so no point falls in two of them.
bool inside(Vec2 p, Vec2 centre, float size) {
    return std::abs(p.x - centre.x) <= size * 0.5f && std::abs(p.y - centre.y) <= size * 0.5f;
}
}  // namespace

// Each digit starts on exactly one button, and newChallenge() only swaps them, so that stays true.
ParentalGate::ParentalGate(Trace& trace, unsigned seed) : trace_(trace), rng_(seed) {
    for (int i = 0; i < 10; ++i) buttons_[std::size_t(i)] = i;
}

// Takes twelve numbers from the generator, nine for the buttons and then three for the digits;
// changing their count or order changes what a seed replays. The buttons are shuffled on from
// their last arrangement.
void ParentalGate::newChallenge() {
    // Our own Fisher-Yates on the generator's raw numbers: std::shuffle and
    // the distributions differ between standard libraries, this does not.
    for (int i = 9; i > 0; --i)
        std::swap(buttons_[std::size_t(i)], buttons_[below(unsigned(i + 1))]);
    // Three different digits: a repeated one would leave a reader unsure
    // whether to tap the same button twice.
    std::array<int, 10> pool{};
    for (int i = 0; i < 10; ++i) pool[std::size_t(i)] = i;
    for (int i = 0; i < kLength; ++i) {
        // Slots before i hold digits already chosen, so the pick comes from i to 9: at i = 2,
        // below(8) adds 0 to 7.
        std::swap(pool[std::size_t(i)], pool[std::size_t(i) + below(unsigned(10 - i))]);
        challenge_[std::size_t(i)] = pool[std::size_t(i)];
    }
    progress_ = 0;
}

std::string ParentalGate::challengeWords() const {
    std::string out;
    for (int d : challenge_) out += (out.empty() ? "" : ", ") + std::string(kWords[d]);
    return out;
}

void ParentalGate::ask(std::function<void()> onPass) {
    onPass_ = std::move(onPass);
    // The same digits and buttons stay up, and no second "@gate shown" is traced.
    if (showing_) {
        progress_ = 0;
        return;
    }
    showing_ = true;
    // A negative time means no shake, so one from an earlier showing does not carry over.
    shakeFrom_ = -1;
    newChallenge();
    trace_.line("@gate shown");
}

ParentalGate::Tap ParentalGate::tapDigit(int digit) {
    if (!showing_) return Tap::Ignored;
    // progress_ stays below kLength while showing, so the index is valid. With 7, 2, 5 the taps 7,
    // 7, 2, 5 pass: the second 7 is Wrong but leaves progress_ at 1.
    if (digit != challenge_[std::size_t(progress_)]) {
        // Quietly again from the start; a tap on the first digit is a new start.
        progress_ = digit == challenge_[0] ? 1 : 0;
        return Tap::Wrong;
    }
    if (++progress_ < kLength) return Tap::Right;
    // Cleared before the action runs, so an ask() from inside it opens a fresh showing with a new
    // challenge.
    showing_ = false;
    trace_.line("@gate passed");
    // Taken out first: the action may ask the gate again.
    auto action = std::exchange(onPass_, nullptr);
    if (action) action();
    return Tap::Passed;
}

void ParentalGate::cancel() {
    if (!showing_) return;
    showing_ = false;
    onPass_ = nullptr;
    trace_.line("@gate cancelled");
}

// A pass goes through tapDigit(), so it traces as touches do and the action has already run on
// return.
bool ParentalGate::answer(bool pass) {
    if (!showing_) return false;
    if (!pass) {
        cancel();
        return true;
    }
    progress_ = 0;
    for (int d : challenge_)
        if (tapDigit(d) == Tap::Passed) break;
    return true;
}

bool ParentalGate::back() {
    if (!showing_) return false;
    cancel();
    return true;
}

Vec2 ParentalGate::digitCentre(int digit) const {
    for (int i = 0; i < 10; ++i)
        if (buttons_[std::size_t(i)] == digit) return slot(i);
    return {};
}

// Works out to {3.5, 2.45}, which leaves 0.15 between the X button and the panel's edges.
Vec2 ParentalGate::cancelCentre() {
    return {kPanelSize.x * 0.5f - 0.7f, kPanelY + kPanelSize.y * 0.5f - 0.7f};
}

bool ParentalGate::pointer(PointerSystem::Phase phase, Vec2 p, double now) {
    // Only a press acts; the other phases are just claimed while the gate is up.
    if (phase != PointerSystem::Phase::Press) return showing_;
    if (!showing_) return false;
    if (inside(p, cancelCentre(), kCancelSize)) {
        cancel();
        return true;
    }
    for (int i = 0; i < 10; ++i) {
        if (!inside(p, slot(i), kButtonSize)) continue;
        // `now` must be on the same clock as the one given to draw(); install() passes
        // world.time() to both.
        if (tapDigit(buttons_[std::size_t(i)]) == Tap::Wrong) shakeFrom_ = now;
        break;
    }
    return true;  // a press beside the buttons is taken too
}

void ParentalGate::draw(OverlayPainter& g, double now) const {
    if (!showing_) return;
    // Drawn without dx, so the dimming stays still while the panel shakes.
    g.fillRect({0, 0}, {2 * Canvas::kHalfWidth, 2 * Canvas::kHalfHeight}, kDim);

    // A wrong tap: a short, fading shake from side to side.
    float dx = 0;
    const double t = now - shakeFrom_;
    // About two and a half swings in 0.35 s, with the reach shrinking in a straight line: 0.12 at
    // first, 0.06 at half time.
    if (shakeFrom_ >= 0 && t >= 0 && t < kShakeTime)
        dx = 0.12f * float(std::sin(t * 45.0) * (1 - t / kShakeTime));

    const Vec2 centre{dx, kPanelY};
    g.fillRect(centre, {kPanelSize.x + 0.16f, kPanelSize.y + 0.16f}, kFrame, 0.42f);
    g.fillRect(centre, kPanelSize, kPanel, 0.35f);
    g.text("For grown-ups:", {dx, 2.45f}, 0.5f, kInk);
    g.text("tap the numbers " + challengeWords(), {dx, 1.8f}, 0.42f, kInk);
    // The - 1 centres three dots at -0.5, 0 and 0.5; it has to change along with kLength.
    for (int i = 0; i < kLength; ++i)
        g.fillRect({dx + (float(i) - 1) * 0.5f, 1.1f}, {0.28f, 0.28f},
                   i < progress_ ? kDotDone : kDotOpen, 0.14f);
    for (int i = 0; i < 10; ++i) {
        // Only the picture moves: pointer() tests the resting places, at most 0.12 away.
        const Vec2 c{slot(i).x + dx, slot(i).y};
        g.fillRect(c, {kButtonSize, kButtonSize}, kFrame, 0.3f);
        g.fillRect(c, {kButtonSize - 0.12f, kButtonSize - 0.12f}, kKey, 0.25f);
        g.text(std::to_string(buttons_[std::size_t(i)]), c, 0.75f, kInk);
    }
    const Vec2 x = cancelCentre();
    g.image(close_, {x.x + dx, x.y}, {kCancelSize, kCancelSize});
}

// The hooks hold the world by reference, so it must outlive their use by the renderer and the UI.
// With no gate set they draw nothing and decline the input.
void ParentalGate::install(World& world, Renderer& renderer, UiSystem& ui) {
    // The hooks look the gate up each time: a test may replace it.
    renderer.addOverlay([&world](OverlayPainter& g) {
        if (ParentalGate* gate = world.services().gate.get()) gate->draw(g, world.time());
    });
    UiSystem::Modal modal;
    modal.pointer = [&world](PointerSystem::Phase phase, Vec2 px) {
        ParentalGate* gate = world.services().gate.get();
        return gate &&
               gate->pointer(phase, Canvas::fromScreen(px, world.input().view()), world.time());
    };
    modal.back = [&world] {
        ParentalGate* gate = world.services().gate.get();
        return gate && gate->back();
    };
    ui.addModal(kModalRank, std::move(modal));
}

}  // namespace hs
