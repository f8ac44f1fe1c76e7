#pragma once
// Step-wise routines as C++20 coroutines, resumed once per frame by the World.
//
//   engine::Routine CountDown(Block* self) {
//       self->m_clear = false;
//       co_await engine::Wait(0.2f);             // game seconds
//       self->m_clear = true;
//       co_await engine::WaitRealtime(1.0f);     // real seconds, ignores the time scale
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([self] { return self->ready; });
//       co_await OtherRoutine(self);             // runs it to its end first
//   }
//   engine::RoutineHandle h = world.Routines().Start(node, CountDown(this));
//   h.Stop();                                    // or world.Routines().StopAll(node)
//
// Start runs the routine at once up to its first wait (so code before the first co_await
// happens inside Start). Every wait lasts at least until the next frame. A routine whose
// owner node is destroyed never resumes; its frame (and the locals in it) is freed.
// Deactivating the owner does not pause or stop its routines.
// Do not capture references to things that die before the owner node. A routine made
// from a lambda must take what it needs as parameters, not captures: the captures live in
// the lambda object, which is gone after the first wait.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Clock;
class RoutineScheduler;

namespace detail {
enum class WaitKind { None, GameTime, RealTime, Frame, Until, Child };
struct RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;
}  // namespace detail

// The coroutine type: the return type of a routine function. Owns its frame until started.
class [[nodiscard]] Routine {
  public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine inside another runs the inner one to its end.
    bool await_ready() const noexcept { return !frame_; }
    std::coroutine_handle<> await_suspend(detail::RoutineFrame parent) noexcept;
    void await_resume() const noexcept {}

  private:
    friend struct detail::RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
    detail::RoutineFrame frame_;
};

namespace detail {

struct RoutinePromise {
    Routine get_return_object() noexcept { return Routine(RoutineFrame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineFrame frame) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    RoutineScheduler* scheduler = nullptr;
    RoutineFrame parent;
    RoutineFrame child;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    uint64_t suspendFrame = 0;
    std::function<bool()> until;
};

// Shared by the awaitables below: records what the routine waits for.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame frame) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

// Game seconds (scaled by the clock's time scale).
inline detail::WaitAwaiter Wait(float seconds) {
    return {detail::WaitKind::GameTime, seconds, {}};
}
// Real seconds.
inline detail::WaitAwaiter WaitRealtime(float seconds) {
    return {detail::WaitKind::RealTime, seconds, {}};
}
inline detail::WaitAwaiter NextFrame() {
    return {detail::WaitKind::Frame, 0.0, {}};
}
// Checked once per frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0.0, std::move(predicate)};
}

namespace detail {
struct RoutineState;
}

class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop();

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // owner may be null (the routine then lives until it ends or is stopped).
    RoutineHandle Start(Node* owner, Routine routine);
    // Stops every routine started on this node (not those of its children).
    void StopAll(const Node* owner);
    void StopEverything();
    size_t RunningCount() const;

    // One frame: resumes every routine whose wait is over.
    void Update();

    double Now(detail::WaitKind kind) const;
    uint64_t Frame() const;

  private:
    void Resume(detail::RoutineState& state);
    void Compact();

    const Clock& clock_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
