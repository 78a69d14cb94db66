// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <random>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/input/PointerSystem.h"

namespace hs {

class OverlayPainter;
class Renderer;
class Trace;
class UiSystem;
class World;

/// Stands before every link out of the game. It asks what a reading adult
/// answers at once and a non-reader cannot: "tap the numbers seven, two,
/// five", in words, on ten shuffled digit buttons. Three right taps in order
/// pass; a wrong tap starts the sequence again (the panel shakes a little);
/// the X button or the back key cancels and leaves the scene as it was.
/// Each showing draws a new challenge and order from the seeded generator,
/// so runs with the same seed reproduce.
///
/// Trace: "@gate shown", "@gate passed", "@gate cancelled".
///
/// Without install() the gate still works and traces, but draws nothing and
/// takes no touches: answer() is then its only way out (headless worlds).
class ParentalGate {
public:
    static constexpr int kLength = 3;
    /// The UiSystem rank of its input: above an interstitial ad.
    static constexpr int kModalRank = 200;

    explicit ParentalGate(Trace& trace, unsigned seed = 1);

    /// Starts a new sequence of challenges from this seed.
    void reseed(unsigned seed) { rng_.seed(seed); }

    /// Shows the gate; `onPass` runs once, when a grown-up has answered
    /// (never on cancel). Asked again while showing, the newer `onPass`
    /// replaces the waiting one and the sequence starts again.
    /// @warning the gate outlives scenes: `onPass` must not hold pointers to
    /// scene objects without checking them (use an ObjectRef).
    void ask(std::function<void()> onPass);
    bool showing() const { return showing_; }

    /// The digits to tap, in order, for this showing.
    const std::array<int, kLength>& challenge() const { return challenge_; }
    /// "seven, two, five"
    std::string challengeWords() const;
    /// The digit on each of the ten buttons: top row left to right, then the bottom row.
    const std::array<int, 10>& buttons() const { return buttons_; }
    /// Right taps so far in this sequence.
    int progress() const { return progress_; }

    enum class Tap { Right, Wrong, Passed, Ignored };
    /// A digit button was tapped. Ignored when the gate is not showing.
    Tap tapDigit(int digit);
    /// The X button: closes the gate; nothing is called.
    void cancel();
    /// For scripts: pass taps the right digits as a grown-up would; false
    /// cancels. Returns false when no gate is showing.
    bool answer(bool pass);
    /// The back key: cancels a showing gate. True when it took the key.
    bool back();

    // --- drawing and touch (the app, or a test, installs them) ------------------
    /// Draws world.services().gate through the renderer's overlays and gives it
    /// the UI's modal input (pointer and back key) for the life of both.
    static void install(World& world, Renderer& renderer, UiSystem& ui);
    void draw(OverlayPainter& painter, double now) const;
    /// A pointer phase at a canvas point. While showing it takes every press:
    /// nothing under the gate hears of it.
    bool pointer(PointerSystem::Phase phase, Vec2 canvas, double now);

    /// Canvas centre of the button that carries the digit; of the X button.
    Vec2 digitCentre(int digit) const;
    static Vec2 cancelCentre();
    static constexpr float kButtonSize = 1.1f;  ///< canvas units, square
    static constexpr float kCancelSize = 1.1f;

private:
    void newChallenge();
    unsigned below(unsigned n) { return unsigned(rng_() % n); }

    Trace& trace_;
    std::mt19937 rng_;
    bool showing_ = false;
    std::function<void()> onPass_;
    std::array<int, kLength> challenge_{};
    std::array<int, 10> buttons_{};
    int progress_ = 0;
    double shakeFrom_ = -1;
    Image close_{"sprites/ui/btn_close.png"};
};

}  // namespace hs
