#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning `Routine` that waits
// with `co_await` on one of the wait kinds below; the scheduler resumes it in the frame phase that the
// wait belongs to. Every wait lasts at least until the next phase of its kind, so a routine never
// runs twice in one phase.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/RoutineFrameAllocator.h"

namespace rr {

class RoutineScheduler;

enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    PhysicsStep,
    GameSeconds,
    RealSeconds,
    Condition,
    EndOfFrame,
    OtherRoutine,
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct NextFrame {};
struct NextPhysicsStep {};
struct EndOfFrame {};
// Seconds of game-clock time: stands still while the time scale is 0.
struct WaitSeconds {
    double seconds;
};
// Seconds of real time: runs on while the game is frozen.
struct WaitRealSeconds {
    double seconds;
};
// Checked once per frame, after the per-frame calls.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct WaitAwaiter {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        RoutineWait wait = RoutineWait::None;
        double until = 0;
        std::int64_t since = 0;
        std::uint64_t awaited = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineFrameAllocator::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrameAllocator::Free(frame, size);
        }

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(NextPhysicsStep);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitSeconds wait);
        WaitAwaiter await_transform(WaitRealSeconds wait);
        WaitAwaiter await_transform(WaitUntil wait);
        // Waits for another running routine (by handle) to end, however it ends.
        WaitAwaiter await_transform(RoutineHandle other);
        // Runs a nested routine as part of this one: it starts at once, this one resumes when it
        // ends, and stopping this one stops it too.
        WaitAwaiter await_transform(Routine child);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    Handle handle;
};

}  // namespace rr
