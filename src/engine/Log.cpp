#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "engine/FileRotation.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct LogState {
    std::mutex mutex;
    std::filesystem::path path;
    std::uintmax_t written = 0;  // bytes of the open file, the gathered ones included
    std::uintmax_t fileBytes = Log::kDefaultFileBytes;
    int keptFiles = Log::kDefaultKeptFiles;
    bool verbose = false;
    std::string* capture = nullptr;
    SteadyClock::duration flushInterval = Log::kDefaultFlushInterval;
    SteadyClock::time_point lastFlush;
    bool flushAtExit = false;
};

LogState& State() {
    static LogState state;
    return state;
}

// What the fatal-signal path reads, kept apart from LogState so that it needs no lock: the
// open file and the gathered bytes [g_begin, g_end). Bytes are copied in before g_end moves
// past them, and g_begin moves as they are written, so the handler never writes a byte twice
// except one a write() had taken just before the signal.
std::atomic<int> g_fd{-1};
char g_batch[Log::kBatchBytes];
std::atomic<size_t> g_begin{0};
std::atomic<size_t> g_end{0};
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

const char* Tag(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "D ";
        case Log::Level::Info:
            return "I ";
        case Log::Level::Warning:
            return "W ";
        case Log::Level::Error:
            return "E ";
    }
    return "? ";
}

// Async-signal-safe. False when the file refused bytes.
bool WriteAll(int fd, const char* bytes, size_t size, std::atomic<size_t>* progress = nullptr) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
        if (progress) progress->fetch_add(static_cast<size_t>(n));
    }
    return true;
}

// Called with the lock held. A file that refuses bytes loses them rather than the game
// waiting on it or the batch growing without end.
void FlushLocked(LogState& s) {
    const size_t begin = g_begin.load(), end = g_end.load();
    const int fd = g_fd.load();
    if (fd >= 0 && begin < end) WriteAll(fd, g_batch + begin, end - begin, &g_begin);
    // End first: a signal between the two stores then finds nothing left to write.
    g_end.store(0);
    g_begin.store(0);
    s.lastFlush = SteadyClock::now();
}

void CloseFile() {
    const int fd = g_fd.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void OpenFile(LogState& s) {
    CloseFile();
    std::error_code ec;
    g_fd.store(::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.written = ec ? 0 : size;
    s.lastFlush = SteadyClock::now();
}

// Called with the lock held, before a line that would take the file past its limit.
void Rotate(LogState& s) {
    FlushLocked(s);
    CloseFile();
    RotateFiles(s.path, s.keptFiles);
    OpenFile(s);
}

// Called with the lock held: the tagged line into the batch, or straight to the file when
// it could never fit.
void Gather(LogState& s, Log::Level level, std::string_view line) {
    const size_t bytes = line.size() + 3;
    if (g_end.load() + bytes > Log::kBatchBytes) FlushLocked(s);
    if (bytes > Log::kBatchBytes) {
        const std::string text = std::string(Tag(level)).append(line).append("\n");
        WriteAll(g_fd.load(), text.data(), text.size());
        return;
    }
    const size_t end = g_end.load();
    std::memcpy(g_batch + end, Tag(level), 2);
    std::memcpy(g_batch + end + 2, line.data(), line.size());
    g_batch[end + bytes - 1] = '\n';
    g_end.store(end + bytes);
}

bool Due(const LogState& s) {
    return SteadyClock::now() - s.lastFlush >= s.flushInterval;
}

}  // namespace

void Log::SetRotation(std::uintmax_t fileBytes, int keptFiles) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fileBytes = fileBytes;
    s.keptFiles = keptFiles;
}

void Log::Open(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    FlushLocked(s);
    s.path = file;
    OpenFile(s);
    if (!s.flushAtExit) {
        s.flushAtExit = true;
        std::atexit(Log::Flush);
    }
}

void Log::Close() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    FlushLocked(s);
    CloseFile();
}

void Log::SetVerbose(bool verbose) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void Log::SetCapture(std::string* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = sink;
}

void Log::SetFlushInterval(std::chrono::milliseconds interval) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.flushInterval = interval;
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    FlushLocked(s);
}

void Log::FlushIfDue() {
    if (g_end.load() == 0) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (Due(s)) FlushLocked(s);
}

void Log::FlushFromSignal() {
    const int fd = g_fd.load();
    const size_t begin = g_begin.load(), end = g_end.load();
    if (fd >= 0 && begin < end) WriteAll(fd, g_batch + begin, end - begin, &g_begin);
}

void Log::Write(Level level, std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.capture) {
        s.capture->append(line);
        s.capture->push_back('\n');
    }
    if (g_fd.load() >= 0) {
        const std::uintmax_t bytes = line.size() + 3;
        if (s.written > 0 && s.written + bytes > s.fileBytes) Rotate(s);
        Gather(s, level, line);
        s.written += bytes;
        if (level >= Level::Warning || Due(s)) FlushLocked(s);
    }
    if (s.verbose || (level == Level::Error && g_fd.load() < 0 && !s.capture)) {
        std::cerr << Tag(level) << line << '\n';
    }
}

}  // namespace engine
