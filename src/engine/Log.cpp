#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t written = 0;  // bytes in the open file
    std::uintmax_t fileBytes = Log::kDefaultFileBytes;
    int keptFiles = Log::kDefaultKeptFiles;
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

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    std::filesystem::path p = file;
    p += std::string(".").append(std::to_string(n));  // by append: GCC 12 warns falsely on "." + string
    return p;
}

void OpenFile(LogState& s) {
    std::error_code ec;
    s.file.open(s.path, std::ios::app);
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.written = ec ? 0 : size;
}

// Called with the lock held, before a line that would take the file past its limit. A
// rename that fails leaves the file growing rather than losing lines.
void Rotate(LogState& s) {
    s.file.close();
    std::error_code ec;
    if (s.keptFiles <= 0) {
        std::filesystem::remove(s.path, ec);
    } else {
        std::filesystem::remove(Numbered(s.path, s.keptFiles), ec);
        for (int n = s.keptFiles - 1; n >= 1; --n) {
            if (std::filesystem::exists(Numbered(s.path, n), ec))
                std::filesystem::rename(Numbered(s.path, n), Numbered(s.path, n + 1), ec);
        }
        std::filesystem::rename(s.path, Numbered(s.path, 1), ec);
    }
    OpenFile(s);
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
    s.file.close();
    s.path = file;
    OpenFile(s);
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
        const std::uintmax_t bytes = line.size() + 3;
        if (s.written > 0 && s.written + bytes > s.fileBytes) Rotate(s);
        s.file << Tag(level) << line << '\n';
        s.file.flush();
        s.written += bytes;
    }
    if (s.verbose || (level == Level::Error && !s.file.is_open() && !s.capture)) {
        std::cerr << Tag(level) << line << '\n';
    }
}

}  // namespace engine
