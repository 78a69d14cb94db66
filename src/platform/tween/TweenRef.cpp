// SPDX-License-Identifier: MIT
#include "platform/tween/TweenRef.h"

#include <algorithm>

#include "platform/tween/TweenSystem.h"

namespace hs {

TweenRef& TweenRef::delay(float seconds) {
    // Ignored once the start value is taken. Both fields are set because step counts delayLeft
    // down and restartAll refills it from delay.
    if (auto* t = system_ ? system_->find(id_) : nullptr; t && !t->started) {
        t->delay = std::max(0.0f, seconds);
        t->delayLeft = t->delay;
    }
    return *this;
}

TweenRef& TweenRef::ease(Ease ease) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::loops(int n) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) {
        // So -5 is stored as -1 and 0 as 1. Resetting loopsLeft also restarts the count for a
        // tween already running.
        t->loops = n < 0 ? -1 : std::max(1, n);
        t->loopsLeft = t->loops;
    }
    return *this;
}

TweenRef& TweenRef::onComplete(Component& owner, std::function<void()> fn) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) {
        t->owner = &owner;
        t->done = std::move(fn);
    }
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    if (auto* t = system_ ? system_->find(id_) : nullptr) {
        // With no owner, forgetOwner leaves the callback alone and finish skips its alive check.
        t->owner = nullptr;
        t->done = std::move(fn);
    }
    return *this;
}

void TweenRef::kill() {
    if (auto* t = system_ ? system_->find(id_) : nullptr) {
        // Marked first because compact does nothing while busy_ is set; the mark alone then stops
        // the tween.
        t->phase = TweenSystem::Phase::Ended;
        system_->compact();
    }
}

bool TweenRef::active() const {
    return system_ && system_->find(id_);
}

}  // namespace hs
