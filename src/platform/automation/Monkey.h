// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace hs {

class GameObject;
class ScriptHost;

/// A seeded random player: taps, drags, rubs, two- and three-finger touches,
/// the back key and waits, as a small child plays. Each frame() posts this
/// frame's input events through world.input() and runs host.frame(); when an
/// action is done the next one is chosen. The same seed against the same game
/// plays the same actions.
///
/// Most presses (kTargetBias) go to the centre of a random active object
/// that can be touched (an interactable Button or a TouchArea), the rest to a
/// random point of the game view; nothing is pressed in the letterbox bars.
/// Drags and rubs go half the time onto an active trigger area (where tools
/// do their work), as a child brings a brush onto the hand.
/// While an interstitial shows, aimed taps go to its close button; while the
/// parental gate shows, the back key comes more often. The gate's digits get
/// random taps, never its answer.
///
/// Guided, it plays like a child who mostly follows the hints: most actions
/// (kGuidedShare) are the scene's next move (its Guide's), made with a child's
/// inaccuracy: off the mark, let go early now and then, rubbed in wide
/// strokes or scrubbed on the spot, briefly or long; the others are the
/// plain random actions above.
///
/// As one child (Child), every action is the next move: the small child
/// presses where the hint's finger presses, scrubs in short strokes on the
/// spot (and slowly along a wide place), lets go early now and then and
/// waits 2 to 6 s between moves; the literal child does exactly what the
/// hint shows (followPath), half a second apart.
class Monkey {
public:
    static constexpr double kTargetBias = 0.7;
    static constexpr double kGuidedShare = 0.65;
    enum class Child : unsigned char { None, Small, Literal };

    struct Event {
        enum class Kind { Down, Move, Up, Back } kind;
        int finger = 0;
        Vec2 px;
    };

    Monkey(ScriptHost& host, unsigned seed, bool guided = false, Child child = Child::None);

    /// Posts the input of one frame, then runs the frame.
    void frame();
    long frames() const { return frames_; }
    /// Input events posted so far (a back key press and release count as one).
    long events() const { return events_; }
    long actions() const { return actions_; }
    /// Called with a short text for each action as it is chosen ("tap 512,300").
    std::function<void(const std::string&)> onAction;
    /// Called with each input event as it is posted.
    std::function<void(const Event&)> onEvent;

private:
    using Step = std::vector<Event>;
    void plan();
    /// The scene's next move, carried out; false when there is none to make.
    bool planGuided();
    /// The next move as the one child makes it; false when there is none.
    bool planChild();
    /// Short strokes (world units either way) on the spot `at`, for `frames`.
    void planScrub(Vec2 at, float stroke, int frames);
    void planScrubbing();
    void planTap();
    void planDrag();
    void planRub();
    void planFingers(int count);
    void planWait(int frames);
    /// A press point: aimed at a touchable object, else anywhere in the view.
    Vec2 pressPoint(std::string& what);
    /// Where a drag or rub goes: half the time onto an active trigger area,
    /// else anywhere.
    Vec2 destination(std::string& what);
    Vec2 anywhere();
    Vec2 clampToView(Vec2 px) const;
    std::vector<GameObject*> touchable() const;
    int uniform(int lo, int hi);
    float uniformF(float lo, float hi);
    bool chance(double p);
    void note(const std::string& text);

    ScriptHost& host_;
    std::mt19937 rng_;
    bool guided_;
    Child child_;
    /// The small child's rub under way: the tool and row it rubs for, its
    /// patience left (frames), how long it has rubbed, where its finger is.
    struct Scrub {
        bool on = false;
        ObjectId tool;
        int step = -1;
        int frames = 0;
        int elapsed = 0;
        Vec2 last;
    } scrub_;
    std::deque<Step> steps_;
    long frames_ = 0, events_ = 0, actions_ = 0;
};

}  // namespace hs
