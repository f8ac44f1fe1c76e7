/*
 * Runs coroutines step by step: each is resumed up to its next wait, then looked at again on
 * Update. Start takes the frame out of the Routine, stores it in a shared state and runs the first
 * step; nested routines are linked through parent and child, and the scheduler resumes the
 * innermost one. The awaiters write the wait into the promise, where Update reads it to decide
 * whether the time, frame or condition has come. Stopping sets a flag, and Compact frees the
 * frames that are not executing.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

namespace detail {

// The scheduler's list and the handles share this, so a handle can outlive the frame; after
// Release it only reports that the routine has ended.
struct RoutineState {
    RoutineFrame frame;  // the top-level routine; nested ones hang below it
    NodeHandle owner;
    const Node* ownerId = nullptr;
    bool done = false;
    bool running = false;

    bool Finished() const { return done || (ownerId && !owner.Alive()); }
    // Frees the frame (and the locals in it) of a finished routine.
    void Release() {
        if (frame) frame.destroy();
        frame = {};
    }
    ~RoutineState() { Release(); }
};

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineFrame frame) noexcept {
    // A nested routine hands control straight back to the one awaiting it.
    RoutineFrame parent = frame.promise().parent;
    if (!parent) return std::noop_coroutine();
    // The link is cleared before the parent continues, because the finished child frame belongs to
    // the Routine the parent awaited, which destroys it, and the search for the innermost frame
    // must not reach it.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
}

void RoutinePromise::unhandled_exception() noexcept {
    Log::Error("a routine threw; routines must not throw");
    std::terminate();
}

void WaitAwaiter::await_suspend(RoutineFrame frame) noexcept {
    RoutinePromise& p = frame.promise();
    p.wait = kind;
    p.until = std::move(until);
    if (p.scheduler) {
        p.suspendFrame = p.scheduler->Frame();
        // With Now at 10.0 and a wait of 0.4 the wake time is 10.4. Frame and Until waits get a
        // value too, but Update ignores it.
        p.wakeTime = p.scheduler->Now(kind) + seconds;
    }
}

}  // namespace detail

// ---------------------------------------------------------------- Routine

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(detail::RoutineFrame parent) noexcept {
    detail::RoutinePromise& child = frame_.promise();
    // The child gets the scheduler before it first runs; without it WaitAwaiter would record
    // neither the frame nor the wake time.
    child.scheduler = parent.promise().scheduler;
    child.parent = parent;
    parent.promise().child = frame_;
    parent.promise().wait = detail::WaitKind::Child;
    return frame_;
}

// ---------------------------------------------------------------- handle

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->Finished();
}

void RoutineHandle::Stop() {
    if (state_) state_->done = true;
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

double RoutineScheduler::Now(detail::WaitKind kind) const {
    return kind == detail::WaitKind::RealTime ? clock_.UnscaledTime() : clock_.Time();
}

uint64_t RoutineScheduler::Frame() const {
    return clock_.FrameCount();
}

RoutineHandle RoutineScheduler::Start(Node* owner, Routine routine) {
    if (!routine.frame_) return {};
    if (owner && owner->IsDestroyed()) {
        Log::Warning("routine not started: its node \"" + owner->Name() + "\" is destroyed");
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    // Emptying the Routine hands the frame over; otherwise its destructor would destroy the frame
    // a second time.
    state->frame = std::exchange(routine.frame_, {});
    state->frame.promise().scheduler = this;
    if (owner) {
        state->owner = owner->Handle();
        state->ownerId = owner;
    }
    // Listed before the first step, so a StopAll made inside that step finds it.
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    detail::RoutineFrame leaf = state.frame;
    while (leaf.promise().child) leaf = leaf.promise().child;
    state.running = true;
    leaf.resume();
    state.running = false;
    if (state.frame.done()) state.done = true;
}

void RoutineScheduler::StopAll(const Node* owner) {
    // Null would otherwise match every routine started without an owner.
    if (!owner) return;
    for (auto& s : routines_) {
        // Marked only; erasing here would shift the list under an Update that is walking it by
        // index.
        if (s->ownerId == owner) s->done = true;
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& s : routines_) s->done = true;
    Compact();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->Finished(); }));
}

void RoutineScheduler::Update() {
    const uint64_t frame = Frame();
    // Routines started during this pass already ran their first step in Start.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineState* state = routines_[i].get();
        if (state->Finished() || state->running) continue;
        detail::RoutineFrame leaf = state->frame;
        while (leaf.promise().child) leaf = leaf.promise().child;
        const detail::RoutinePromise& p = leaf.promise();
        // A tiny tolerance so that 24 frames of 1/60 s satisfy a wait of 0.4 s.
        constexpr double kEpsilon = 1e-6;
        bool ready = false;
        switch (p.wait) {
            case detail::WaitKind::None:
                ready = true;
                break;
            case detail::WaitKind::Frame:
                ready = frame > p.suspendFrame;
                break;
            case detail::WaitKind::GameTime:
            case detail::WaitKind::RealTime:
                ready = frame > p.suspendFrame && Now(p.wait) + kEpsilon >= p.wakeTime;
                break;
            case detail::WaitKind::Until:
                ready = frame > p.suspendFrame && (!p.until || p.until());
                break;
            case detail::WaitKind::Child:
                break;
        }
        // The predicate may have stopped the routine or destroyed its owner, hence the second
        // check.
        if (ready && !state->Finished()) Resume(*state);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Frames of routines still executing (one that stopped itself) are kept for the next pass.
    std::erase_if(routines_, [](const auto& s) {
        if (!s->Finished() || s->running) return false;
        // Released explicitly, since a handle may keep the state alive and the coroutine's locals
        // must not wait for it.
        s->Release();
        return true;
    });
}

}  // namespace engine
