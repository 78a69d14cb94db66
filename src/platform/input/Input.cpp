// SPDX-License-Identifier: MIT
#include "platform/input/Input.h"

#include <algorithm>

namespace hs {

Input::Finger* Input::finger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::pointerDown(int id, Vec2 px) {
    if (finger(id)) return;           // already down: SDL sent it twice
    if (!view_.contains(px)) return;  // in the letterbox bars: dropped
    fingers_.push_back({id, px, px});
    if (!primaryActive_) {
        primaryActive_ = true;
        primaryId_ = id;
        primaryPos_ = px;
        pendingPress_ = true;
        pendingPressPos_ = px;
    }
}

void Input::pointerMove(int id, Vec2 px) {
    Finger* f = finger(id);
    if (!f || !view_.contains(px)) return;
    f->pos = px;
    if (primaryActive_ && id == primaryId_) primaryPos_ = px;
}

void Input::pointerUp(int id, Vec2 px) {
    Finger* f = finger(id);
    if (!f) return;
    if (view_.contains(px)) f->pos = px;
    if (primaryActive_ && id == primaryId_) {
        primaryPos_ = f->pos;
        primaryActive_ = false;
        pendingRelease_ = true;
    }
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
}

void Input::backPressed() {}

void Input::backReleased() {
    pendingBack_ = true;
}

void Input::cancelAll() {
    if (primaryActive_) pendingRelease_ = true;
    primaryActive_ = false;
    fingers_.clear();
}

void Input::latch() {
    primaryPressed_ = pendingPress_;
    primaryReleased_ = pendingRelease_;
    if (pendingPress_) pressPos_ = pendingPressPos_;
    // A tap inside one frame is still a press now and a release in the next
    // frame, so that press, drag and release all reach the object.
    if (pendingPress_ && pendingRelease_ && !primaryActive_) {
        primaryReleased_ = false;
        pendingRelease_ = true;
        primaryHeld_ = true;
    } else {
        pendingRelease_ = false;
        primaryHeld_ = primaryActive_;
    }
    pendingPress_ = false;
    backThisFrame_ = pendingBack_;
    pendingBack_ = false;
    // Taken here, before step 4, so that no scene also acts on it this frame.
    if (backThisFrame_ && backFilter_ && backFilter_()) backThisFrame_ = false;

    touches_.clear();
    for (auto& f : fingers_) {
        if (f.id == kMouse) {
            f.last = f.pos;
            continue;
        }
        touches_.push_back({f.id, f.pos, f.pos - f.last});
        f.last = f.pos;
    }
}

}  // namespace hs
