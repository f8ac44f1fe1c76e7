/*
 * Runs queued actions on the draining thread and background actions on detached threads. Queue
 * fills one of two lists and raises a shared counter, which lets Drain return early; Drain moves
 * the ready actions out under the lock, then runs them unlocked, immediate ones before delayed
 * ones. A separate lock and condition variable limit the running threads and hold back the
 * destructor.
 */
#include "engine/Loom.h"

#include <thread>

namespace engine {

Loom::~Loom() {
    std::unique_lock lock(threadsLock_);
    threadsChanged_.wait(lock, [this] { return numThreads_ == 0; });
}

Loom& Loom::Current() {
    static Loom loom;
    return loom;
}

void Loom::Queue(Action action, float time) {
    if (!action) return;
    if (time > 0.0f) {
        // After a drain at 10.0, a delay of 2 is due at 12.0, however long ago that drain was.
        const double due = now_.load() + time;
        std::lock_guard lock(delayedLock_);
        delayed_.push_back({due, std::move(action)});
        // Counted under the list's lock, so Drain never subtracts an entry not yet added.
        queued_.fetch_add(1, std::memory_order_release);
    } else {
        std::lock_guard lock(actionsLock_);
        actions_.push_back(std::move(action));
        queued_.fetch_add(1, std::memory_order_release);
    }
}

void Loom::Run(Action action) {
    if (!action) return;
    {
        std::unique_lock lock(threadsLock_);
        threadsChanged_.wait(lock, [this] { return numThreads_ < MaxThreads; });
        // The slot is taken before the thread starts, so concurrent callers cannot exceed the
        // limit.
        ++numThreads_;
    }
    std::thread([this, action = std::move(action)] {
        action();
        // Notify under the lock: once the count reaches zero the destructor may return.
        std::lock_guard lock(threadsLock_);
        --numThreads_;
        threadsChanged_.notify_all();
    }).detach();
}

void Loom::Drain(double now) {
    now_.store(now);
    // Most frames nothing is queued: no lock is taken then.
    if (queued_.load(std::memory_order_acquire) == 0) return;
    {
        std::lock_guard lock(actionsLock_);
        // Actions queued from here on land in the other vector and wait for the next drain.
        currentActions_.swap(actions_);
        queued_.fetch_sub(currentActions_.size(), std::memory_order_relaxed);
    }
    for (auto& action : currentActions_) action();
    currentActions_.clear();

    {
        std::lock_guard lock(delayedLock_);
        // Due items leave in queue order, not by time: at 6, items due at 5, 3 and 9 run as 5, 3,
        // and 9 moves to the front.
        auto keep = delayed_.begin();
        for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
            if (it->time <= now) {
                currentDelayed_.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        delayed_.erase(keep, delayed_.end());
        queued_.fetch_sub(currentDelayed_.size(), std::memory_order_relaxed);
    }
    for (auto& item : currentDelayed_) item.action();
    currentDelayed_.clear();
}

int Loom::RunningThreads() const {
    std::lock_guard lock(threadsLock_);
    return numThreads_;
}

size_t Loom::PendingCount() const {
    size_t count;
    {
        std::lock_guard lock(actionsLock_);
        count = actions_.size();
    }
    std::lock_guard lock(delayedLock_);
    return count + delayed_.size();
}

}  // namespace engine
