/*
 * Gathers bytes in a caller's buffer and appends them to a file in batches, with a second path
 * that a crash handler can take. Normal calls move begin_, end_ and fd_; watched batches also sit
 * in a fixed global table, which the signal path walks using only atomic loads and write(2).
 */
#include "engine/AppendBatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// The debug log and the analytics file; room for a few more.
constexpr size_t kWatchSlots = 8;
std::atomic<AppendBatch*> g_watched[kWatchSlots];
// An atomic that used a hidden lock could deadlock the handler if the signal arrived while that
// lock was held.
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<AppendBatch*>::is_always_lock_free);

// Async-signal-safe. False when the file refused bytes.
bool WriteAll(int fd, const char* bytes, size_t size, std::atomic<size_t>* progress = nullptr) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
        // Counted after each partial write, so a signal in between resumes at the first unwritten
        // byte.
        if (progress) progress->fetch_add(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

AppendBatch::~AppendBatch() {
    if (!watched_) return;
    for (auto& slot : g_watched) {
        // Set afresh for each slot, because a failed exchange overwrites it with the slot's
        // content.
        AppendBatch* self = this;
        slot.compare_exchange_strong(self, nullptr);
    }
}

bool AppendBatch::Open(const std::filesystem::path& file) {
    Close();
    fd_.store(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    return IsOpen();
}

void AppendBatch::Close() {
    Write();
    // The member becomes -1 before the descriptor is closed, so a signal cannot write to a closed
    // or reused number.
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void AppendBatch::Add(std::initializer_list<std::string_view> parts) {
    size_t end = end_.load();
    for (std::string_view part : parts) {
        std::memcpy(bytes_ + end, part.data(), part.size());
        end += part.size();
    }
    end_.store(end);
}

bool AppendBatch::Write() {
    const size_t begin = begin_.load(), end = end_.load();
    const int fd = fd_.load();
    const bool ok = fd >= 0 && (begin >= end || WriteAll(fd, bytes_ + begin, end - begin, &begin_));
    // End first: a signal between the two stores then finds nothing left to write.
    end_.store(0);
    begin_.store(0);
    return ok;
}

bool AppendBatch::WriteThrough(std::string_view bytes) {
    const int fd = fd_.load();
    // Write fails when no file is open, so WriteAll never receives -1 here.
    return Write() && WriteAll(fd, bytes.data(), bytes.size());
}

void AppendBatch::Watch() {
    if (watched_) return;
    // Takes the first free slot; when all eight are taken the batch stays unwatched.
    for (auto& slot : g_watched) {
        AppendBatch* empty = nullptr;
        if (slot.compare_exchange_strong(empty, this)) {
            watched_ = true;
            return;
        }
    }
}

void AppendBatch::WriteFromSignal() {
    const int fd = fd_.load();
    const size_t begin = begin_.load(), end = end_.load();
    if (fd >= 0 && begin < end) WriteAll(fd, bytes_ + begin, end - begin, &begin_);
}

void AppendBatch::WriteAllFromSignal() {
    for (auto& slot : g_watched) {
        if (AppendBatch* batch = slot.load()) batch->WriteFromSignal();
    }
}

}  // namespace engine
