// SPDX-License-Identifier: MIT
#pragma once

// The browser build's libc++ (Emscripten 3.1) has coroutines under their
// Coroutines TS names only.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hs::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace hs::coro
#else
#include <experimental/coroutine>
namespace hs::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace hs::coro
#endif

#include <exception>
#include <utility>

namespace hs {

/// A timed routine: a coroutine that runs across frames with waits.
///
///     Routine countdown() {
///         co_await Wait{0.5f};   // resumes in a later frame, 0.5 s on
///         ...
///     }
///     world().scheduler().start(*this, countdown());
///
/// It runs at once up to its first wait; the scheduler resumes it when the
/// wait is over (never in the frame the wait began, however short the wait)
/// and frees it when it ends or its owner goes away.
class Routine {
public:
    struct promise_type {
        float wait = 0;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// co_await Wait{seconds}: pause the routine for that much game time.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace hs
