#pragma once
// Timed routines as C++20 coroutines. A routine is a member function of a component that
// returns `Routine` and suspends with `co_await`:
//
//   Routine CarMove::ExplodeRoutine() {
//       co_await Wait(0.4f);          // game seconds
//       co_await NextFrame();
//       co_await Until([this] { return !isRunning; });
//       co_await OtherRoutine();      // runs another routine to its end
//   }
//
// Routines are started by their owner (`Component::StartCoroutine`) and run their first part at
// once; they are resumed by the loop after Update (end-of-frame waits after rendering).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Child };
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;       // Seconds, RealSeconds
    long long frame = 0;      // frame count when the wait began
    long long fixedStep = 0;  // fixed step count when the wait began
    std::function<bool()> predicate;
    uint64_t child = 0;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitState wait;
        Component* owner = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from free lists kept by size, so starting a routine in a running game
        // does not reach the system allocator once frames of its size have been used before.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it (owned by the same component) and resumes when it has ended.
    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the first frame at least `seconds` of game time later (never the same frame).
detail::WaitAwaiter Wait(float seconds);
/// Like Wait, in real seconds.
detail::WaitAwaiter WaitRealtime(float seconds);
/// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes after the current frame has been drawn.
detail::WaitAwaiter EndOfFrame();
/// Resumes after the next physics step.
detail::WaitAwaiter NextFixedStep();
/// Resumes on the first frame on which `predicate` holds (checked from the next frame on).
detail::WaitAwaiter Until(std::function<bool()> predicate);

/// The scheduler behind the routines. Game code starts and stops routines through components.
class Routines {
public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string name);
    static void Stop(RoutineHandle handle);
    static void StopByName(Component* owner, std::string_view name);
    static void StopAllOf(Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static bool IsRunning(Component* owner, std::string_view name);
    static int Count();

    // Called by the loop.
    static void ResumeFrame();
    static void ResumeFixedStep();
    static void ResumeEndOfFrame();
    static void Clear();
};

}  // namespace engine
