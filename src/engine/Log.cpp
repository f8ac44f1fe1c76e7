#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool verbose = false;
    std::string* capture = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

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

}  // namespace

void Log::Open(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    s.file.close();
    s.file.open(file, std::ios::app);
}

void Log::Close() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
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

void Log::Write(Level level, std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.capture) {
        s.capture->append(line);
        s.capture->push_back('\n');
    }
    if (s.file.is_open()) {
        s.file << Tag(level) << line << '\n';
        s.file.flush();
    }
    if (s.verbose || (level == Level::Error && !s.file.is_open() && !s.capture)) {
        std::cerr << Tag(level) << line << '\n';
    }
}

}  // namespace engine
