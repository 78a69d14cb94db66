// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace hs {

class Component;
class World;

/// Delayed calls and timed routines, each owned by a component and cancelled
/// with it. Due work runs in step 5 of the frame, in the order it was asked
/// for. Something asked for in a frame never runs in that same frame.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the owner's operation called `op` (from its type's table) after
    /// `seconds`. An unknown name is reported on the trace and ignored.
    void invoke(Component& owner, const std::string& op, float seconds);
    /// Runs fn after `seconds`.
    void after(Component& owner, float seconds, std::function<void()> fn);
    /// Starts a routine: it runs now up to its first wait.
    void start(Component& owner, Routine routine);
    /// Cancels every call and routine of the owner.
    void cancelOwner(const Component& owner);
    void clear();

    /// Step 5 of the frame: runs what is due at the world's current time.
    void run();
    std::size_t pending() const;

private:
    struct Entry {
        const Component* owner = nullptr;
        double due = 0;
        std::uint64_t frame = 0;   // the frame in which it was asked for
        std::string op;            // a delayed call of a named operation
        std::function<void()> fn;  // or of a function
        Routine::Handle routine;   // or a routine to resume
        bool dead = false;
    };
    void schedule(Entry e);
    void resume(Entry& e);
    void compact();

    World& world_;
    std::vector<Entry> entries_;
    bool running_ = false;
};

}  // namespace hs
