#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Makes what was written to a file durable (fdatasync, through a descriptor of its own) on a
// worker thread while the caller goes on. Nothing may show or report those bytes before the
// sync has finished, so every place that does calls AwaitAll() first: a frame presented, a
// screenshot, a file written with Files::WriteAtomic (a state dump, the order book), the
// autoplay summary, a call out to the SDK, analytics reaching their file; the crash handler
// syncs what is pending (SyncAllFromSignal) before it writes anything out. A killed process
// loses nothing of it (the bytes are written); only a power cut before the sync could.
// Used from the main thread; only the sync itself runs on the worker.
class BackgroundSync {
  public:
    // `failed` runs on the worker thread when a sync fails, with its errno.
    BackgroundSync(std::filesystem::path file, std::function<void(int error)> failed);
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Asks for a sync of everything written to the file so far, without waiting: while one
    // runs, the next starts as soon as it has finished (one sync covers every ask made
    // before it began). False when nothing was asked (the file cannot be opened, or too
    // many syncs are alive): the caller then syncs by itself.
    bool Start();
    // Returns once no sync is pending: 0, or the errno of a sync that failed since the
    // last call (of this or TakeFailure).
    int Await();
    // The same without waiting: the errno of a finished sync that failed, or 0.
    int TakeFailure();
    // Awaits, then lets the file go (it may be deleted or replaced); Start opens it again.
    void Close();

    // Returns once no sync of the process is pending.
    static void AwaitAll();
    // Async-signal-safe: syncs every file with a sync pending, for a process about to die.
    static void SyncAllFromSignal();
    // Tests watch or hold the syncs: `sync` replaces fdatasync(fd) and returns 0 or an errno.
    using SyncFunction = std::function<int(int fd, const std::filesystem::path& file)>;
    static void SetSyncForTests(SyncFunction sync);

  private:
    void Run();
    void WaitIdle();

    std::filesystem::path file_;
    std::function<void(int)> failed_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread worker_;
    std::atomic<int> fd_{-1};
    std::atomic<bool> pending_{false};  // a sync asked for and not yet finished
    long asked_ = 0, done_ = 0;         // asks so far, and how many the finished syncs cover
    bool stop_ = false;
    int error_ = 0;
    bool registered_ = false;
};

}  // namespace engine
