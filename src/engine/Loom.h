#pragma once
// The main-thread hand-off: any thread queues work, the main thread runs it once per frame.
//
//   // on an SDK callback thread
//   engine::Loom::QueueOnMainThread([type] { OnAdEvent(type); });
//   engine::Loom::QueueOnMainThread([] { Retry(); }, 2.0f);   // after 2 s of game time
//   engine::Loom::RunAsync([] { SlowWork(); });               // on a pool thread
//
// Two lists, immediate and delayed, each under its own lock; a lock is held only while
// items are added or moved, never while an action runs, so an action may queue more work
// (it runs on the next drain). The World drains Loom::Current() first thing every frame;
// a drain with nothing queued takes no lock.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Loom {
  public:
    using Action = std::function<void()>;
    static constexpr int MaxThreads = 8;

    Loom() = default;
    // Waits for background runs still in flight.
    ~Loom();
    Loom(const Loom&) = delete;
    Loom& operator=(const Loom&) = delete;

    // The process-wide instance, created on first use and kept for the life of the app.
    static Loom& Current();
    static void QueueOnMainThread(Action action) { Current().Queue(std::move(action), 0.0f); }
    static void QueueOnMainThread(Action action, float time) { Current().Queue(std::move(action), time); }
    static void RunAsync(Action action) { Current().Run(std::move(action)); }

    // time <= 0: next drain; otherwise the first drain at or after now + time of game time
    // (now = the game time of the latest drain).
    void Queue(Action action, float time = 0.0f);
    // Runs the action on a new pool thread; blocks the caller while MaxThreads are running.
    void Run(Action action);

    // Main thread, once per frame, with the game clock's time.
    void Drain(double now);

    int RunningThreads() const;
    size_t PendingCount() const;

  private:
    struct Delayed {
        double time;
        Action action;
    };

    mutable std::mutex actionsLock_;
    std::vector<Action> actions_;
    mutable std::mutex delayedLock_;
    std::vector<Delayed> delayed_;
    std::vector<Action> currentActions_;
    std::vector<Delayed> currentDelayed_;
    std::atomic<double> now_{0.0};
    std::atomic<size_t> queued_{0};  // entries of both lists

    mutable std::mutex threadsLock_;
    std::condition_variable threadsChanged_;
    int numThreads_ = 0;
};

}  // namespace engine
