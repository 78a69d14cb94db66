// SPDX-License-Identifier: MIT
#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/World.h"

namespace hs {

namespace {
// Game time is summed from float frame times; a due time this close counts as reached.
constexpr double kSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::schedule(Entry e) {
    // Stamps the current frame; run() skips entries whose stamp is not older than its own frame,
    // so even a zero delay waits for a later one.
    e.frame = world_.frameCount();
    entries_.push_back(std::move(e));
}

void Scheduler::invoke(Component& owner, const std::string& op, float seconds) {
    // Looked up here only to report a bad name early; the entry keeps the string and run() looks
    // it up again.
    if (!owner.type().op(op)) {
        world_.error("no operation \"" + op + "\" on " + owner.type().name() + " of \"" +
                     owner.gameObject().name() + "\"");
        return;
    }
    Entry e;
    e.owner = &owner;
    e.due = world_.time() + double(seconds);
    e.op = op;
    schedule(std::move(e));
}

void Scheduler::after(Component& owner, float seconds, std::function<void()> fn) {
    Entry e;
    e.owner = &owner;
    e.due = world_.time() + double(seconds);
    e.fn = std::move(fn);
    schedule(std::move(e));
}

void Scheduler::start(Component& owner, Routine routine) {
    Entry e;
    e.owner = &owner;
    // The entry now holds a bare handle that nothing frees by itself, so every path from here must
    // destroy it exactly once or pass it on.
    e.routine = routine.release();
    if (!e.routine) return;
    // Like a frame's resume, but now: the routine runs up to its first wait.
    e.routine.resume();
    // A finished routine stays suspended at its final point, so its frame still exists and has to
    // be destroyed by hand.
    if (e.routine.done()) {
        e.routine.destroy();
        return;
    }
    e.due = world_.time() + double(e.routine.promise().wait);
    schedule(std::move(e));
}

void Scheduler::cancelOwner(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner && !e.dead) {
            // Only marked, because run() may be walking the vector by index and erasing would
            // shift the entries under it.
            e.dead = true;
            if (e.routine) {
                e.routine.destroy();
                // compact() keeps entries that still have a handle, and clear() would destroy it a
                // second time.
                e.routine = {};
            }
        }
    if (!running_) compact();
}

void Scheduler::clear() {
    for (auto& e : entries_)
        if (e.routine) e.routine.destroy();
    entries_.clear();
}

std::size_t Scheduler::pending() const {
    return std::size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void Scheduler::run() {
    running_ = true;
    const double now = world_.time();
    const auto frame = world_.frameCount();
    // Work scheduled while this runs lands at the end and waits for a later frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        // With due 2.0, a clock at 1.9999995 runs the entry and one at 1.99999 leaves it for a
        // later frame.
        if (e.dead || e.frame >= frame || now + kSlack < e.due) continue;
        if (!e.owner->alive()) {
            e.dead = true;
            if (e.routine) e.routine.destroy();
            e.routine = {};
            continue;
        }
        e.dead = true;
        // Copy out: the call may schedule more and move the vector.
        Component* owner = const_cast<Component*>(e.owner);
        const std::string op = std::move(e.op);
        auto fn = std::move(e.fn);
        auto routine = std::exchange(e.routine, {});
        if (routine) {
            routine.resume();
            if (routine.done()) {
                routine.destroy();
            } else {
                Entry next;
                next.owner = owner;
                next.routine = routine;
                // Counts from the current time, not the old due time: due at 2.0 but resumed at
                // 2.01, Wait{0.5f} gives 2.51.
                next.due = world_.time() + double(routine.promise().wait);
                schedule(std::move(next));
            }
        } else if (fn) {
            fn();
        } else if (const OpInfo* info = owner->type().op(op)) {
            info->call(*owner, 0);
        }
    }
    running_ = false;
    compact();
}

void Scheduler::compact() {
    // remove_if keeps the survivors in order, which preserves the order in which work was asked
    // for.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.dead && !e.routine; }),
                   entries_.end());
}

}  // namespace hs
