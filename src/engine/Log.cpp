#include "engine/Log.h"

#include <cstdlib>
#include <iostream>

#include "engine/AppendBatch.h"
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

// The batch of lines not yet in the file; the crash handler writes it too.
char g_bytes[Log::kBatchBytes];
constinit AppendBatch g_batch{g_bytes, Log::kBatchBytes};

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

// Called with the lock held. A file that refuses bytes loses them rather than the game
// waiting on it or the batch growing without end.
void FlushLocked(LogState& s) {
    g_batch.Write();
    s.lastFlush = SteadyClock::now();
}

void OpenFile(LogState& s) {
    std::error_code ec;
    g_batch.Open(s.path);
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.written = ec ? 0 : size;
    s.lastFlush = SteadyClock::now();
}

// Called with the lock held, before a line that would take the file past its limit.
void Rotate(LogState& s) {
    g_batch.Close();
    RotateFiles(s.path, s.keptFiles);
    OpenFile(s);
}

// Called with the lock held: the tagged line into the batch, or straight to the file when
// it could never fit.
void Gather(LogState& s, Log::Level level, std::string_view line) {
    const size_t bytes = line.size() + 3;
    if (!g_batch.Fits(bytes)) FlushLocked(s);
    if (bytes > g_batch.Capacity()) {
        g_batch.WriteThrough(std::string(Tag(level)).append(line).append("\n"));
        return;
    }
    g_batch.Add({Tag(level), line, "\n"});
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
    s.path = file;
    OpenFile(s);
    if (!s.flushAtExit) {
        s.flushAtExit = true;
        g_batch.Watch();
        std::atexit(Log::Flush);
    }
}

void Log::Close() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    g_batch.Close();
    s.lastFlush = SteadyClock::now();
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
    if (g_batch.Empty()) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (Due(s)) FlushLocked(s);
}

void Log::Write(Level level, std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.capture) {
        s.capture->append(line);
        s.capture->push_back('\n');
    }
    if (g_batch.IsOpen()) {
        const std::uintmax_t bytes = line.size() + 3;
        if (s.written > 0 && s.written + bytes > s.fileBytes) Rotate(s);
        Gather(s, level, line);
        s.written += bytes;
        if (level >= Level::Warning || Due(s)) FlushLocked(s);
    }
    if (s.verbose || (level == Level::Error && !g_batch.IsOpen() && !s.capture)) {
        std::cerr << Tag(level) << line << '\n';
    }
}

}  // namespace engine
