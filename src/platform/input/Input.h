// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace hs {

/// A rectangle of the window in pixels (the letterboxed game view).
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

/// One finger on the screen in this frame.
struct Touch {
    int id = 0;
    Vec2 position;  ///< pixels, top-left origin
    Vec2 delta;     ///< movement since the last frame, pixels (y down, as positions)
};

/// Input as the game sees it in one frame. Events arrive between frames
/// (from SDL, a script or a test) and latch() turns them into this frame's
/// state at step 1 of the frame.
///
/// The primary pointer is the mouse or the first finger down; while it is down
/// no other finger or mouse becomes primary. A press in the letterbox bars
/// (outside the view) is dropped, not moved to the edge, and so is a move of
/// a held finger out there.
class Input {
public:
    static constexpr int kMouse = -1;

    // --- events (between frames) --------------------------------------------
    void pointerDown(int finger, Vec2 px);
    void pointerMove(int finger, Vec2 px);
    void pointerUp(int finger, Vec2 px);
    void backPressed();
    void backReleased();
    /// Lets go of everything (the app went to the background).
    void cancelAll();
    void setView(PixelRect view) { view_ = view; }
    /// Asked in latch() when the back key was released: returning true takes
    /// it (an overlay closed), and backReleasedThisFrame() stays false.
    void setBackFilter(std::function<bool()> filter) { backFilter_ = std::move(filter); }
    const PixelRect& view() const { return view_; }

    // --- this frame ---------------------------------------------------------
    void latch();
    bool primaryHeld() const { return primaryHeld_; }
    Vec2 primaryPosition() const { return primaryPos_; }
    /// A press of the primary pointer began in this frame.
    bool primaryPressed() const { return primaryPressed_; }
    /// The primary pointer went up in this frame.
    bool primaryReleased() const { return primaryReleased_; }
    /// Where the press of this frame went down (the position may have moved on).
    Vec2 pressPosition() const { return pressPos_; }
    /// The back key (Escape, Android back) was released in this frame.
    bool backReleasedThisFrame() const { return backThisFrame_; }
    /// Fingers down in this frame (the mouse is not a touch).
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }

private:
    struct Finger {
        int id;
        Vec2 pos, last;
    };
    Finger* finger(int id);

    PixelRect view_{0, 0, 1e9f, 1e9f};
    std::function<bool()> backFilter_;
    std::vector<Finger> fingers_;  // everything down, mouse included
    int primaryId_ = 0;
    bool primaryActive_ = false;
    bool pendingPress_ = false, pendingRelease_ = false, pendingBack_ = false;
    Vec2 pendingPressPos_;

    bool primaryHeld_ = false, primaryPressed_ = false, primaryReleased_ = false;
    bool backThisFrame_ = false;
    Vec2 primaryPos_, pressPos_;
    std::vector<Touch> touches_;
};

}  // namespace hs
