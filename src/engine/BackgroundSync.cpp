/*
 * Runs fdatasync on a worker thread and lets callers wait for the outcome. Start counts an ask and
 * sets pending_ under the mutex, then wakes Run, which syncs with the lock released and afterwards
 * moves done_ up; pending_ falls only when done_ has caught up with asked_. Await, Close and
 * AwaitAll wait for that flag. g_live lists the registered objects in atomic slots, so the static
 * calls reach them without a lock.
 */
#include "engine/BackgroundSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

// The preference store's log, and room for the stores tests open side by side.
constexpr size_t kSlots = 8;
std::atomic<BackgroundSync*> g_live[kSlots];

BackgroundSync::SyncFunction g_syncForTests;

int SyncData(int fd, const std::filesystem::path& file) {
    if (g_syncForTests) return g_syncForTests(fd, file);
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

BackgroundSync::BackgroundSync(std::filesystem::path file, std::function<void(int error)> failed)
    : file_(std::move(file)), failed_(std::move(failed)) {
    for (auto& slot : g_live) {
        BackgroundSync* empty = nullptr;
        // Succeeds only on a slot that is still null. With every slot taken registered_ stays
        // false, and Start refuses because AwaitAll could not find this object.
        if (slot.compare_exchange_strong(empty, this)) {
            registered_ = true;
            break;
        }
    }
}

BackgroundSync::~BackgroundSync() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so the worker cannot miss it between testing its condition and
            // going to sleep.
            stop_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    Close();
    for (auto& slot : g_live) {
        BackgroundSync* self = this;
        slot.compare_exchange_strong(self, nullptr);
    }
}

bool BackgroundSync::Start() {
    if (!registered_) return false;
    if (fd_.load() < 0) {
        const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        fd_.store(fd);
    }
    if (!worker_.joinable()) worker_ = std::thread(&BackgroundSync::Run, this);
    {
        std::lock_guard lock(mutex_);
        ++asked_;
        pending_.store(true);
    }
    changed_.notify_all();
    return true;
}

int BackgroundSync::Await() {
    WaitIdle();
    return TakeFailure();
}

int BackgroundSync::TakeFailure() {
    std::lock_guard lock(mutex_);
    const int error = error_;
    error_ = 0;
    return error;
}

void BackgroundSync::Close() {
    WaitIdle();
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void BackgroundSync::WaitIdle() {
    // Every window frame asks; with nothing pending it need not take the lock.
    if (!pending_.load()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_.load(); });
}

void BackgroundSync::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || done_ < asked_; });
        // A sync asked for is done before the worker stops.
        if (done_ == asked_) return;
        // Read before the sync begins: if this is 3 and two more asks arrive meanwhile, done_
        // becomes 3 while asked_ is 5, and one further round covers both.
        const long covered = asked_;
        const int fd = fd_.load();
        lock.unlock();
        const int error = SyncData(fd, file_);
        // Runs without the mutex and before pending_ falls, so a waiter returns only after the
        // callback has finished.
        if (error != 0 && failed_) failed_(error);
        lock.lock();
        // A later success leaves the error in place; TakeFailure clears it.
        if (error != 0) error_ = error;
        done_ = covered;
        if (done_ == asked_) pending_.store(false);
        changed_.notify_all();
    }
}

void BackgroundSync::AwaitAll() {
    for (auto& slot : g_live) {
        if (BackgroundSync* sync = slot.load()) sync->WaitIdle();
    }
}

void BackgroundSync::SyncAllFromSignal() {
    for (auto& slot : g_live) {
        BackgroundSync* sync = slot.load();
        // Only atomics are read here, as the interrupted thread may hold the mutex.
        if (!sync || !sync->pending_.load()) continue;
        const int fd = sync->fd_.load();
        if (fd >= 0) ::fdatasync(fd);
    }
}

void BackgroundSync::SetSyncForTests(SyncFunction sync) {
    g_syncForTests = std::move(sync);
}

}  // namespace engine
