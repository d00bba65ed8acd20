#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

// Timed sequences as C++20 coroutines:
//   Routine Search(float t) { co_await Wait::Seconds(t); counter->SetText("2"); }
// A Routine is started by Component::StartRoutine and belongs to that component.
// A routine may co_await another Routine, which then runs to its end first.
namespace Wait {
struct Seconds { float seconds; };          // scaled time: stands still while the time scale is 0
struct SecondsRealtime { float seconds; };
struct Frames { int frames = 1; };          // resume after this many frames (1 = next frame)
struct EndOfFrame {};                       // after this frame is rendered
struct FixedUpdate {};                      // after the next physics step
struct Until { std::function<bool()> condition; };
struct While { std::function<bool()> condition; };
}  // namespace Wait

struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, Frames, EndOfFrame, FixedUpdate, Until, While, Child };
    struct WaitState {
        WaitKind kind = WaitKind::None;
        double until = 0;       // Seconds / Realtime deadline
        int frame = 0;          // frame the wait was issued
        int targetFrame = 0;    // Frames
        std::function<bool()> condition;
        Handle child;           // the routine being awaited
    };

    struct promise_type {
        WaitState wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(Wait::Seconds w);
        std::suspend_always await_transform(Wait::SecondsRealtime w);
        std::suspend_always await_transform(Wait::Frames w);
        std::suspend_always await_transform(Wait::EndOfFrame);
        std::suspend_always await_transform(Wait::FixedUpdate);
        std::suspend_always await_transform(Wait::Until w);
        std::suspend_always await_transform(Wait::While w);
        std::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};
