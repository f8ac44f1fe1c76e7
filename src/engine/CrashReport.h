#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// Leaves a report in a directory when the process dies of a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT): time, version, signal, backtrace and the tail of the debug log.
// The handler uses only async-signal-safe calls; everything it needs is prepared here.
//
//   engine::CrashReport::Install(save / "crashes", "0.1.0", save / "debug.log");
//   for (auto& report : engine::CrashReport::TakeNew(save / "crashes")) Log::Warning(...);
class CrashReport {
  public:
    static constexpr int kLogLines = 200;

    // Installs the handlers once per process (later calls change the paths only).
    // False, with a log line, when the directory cannot be made.
    static bool Install(const std::filesystem::path& dir, std::string_view version,
                        const std::filesystem::path& logFile);

    // Reports written since the last call (by earlier runs), oldest first. Each is marked
    // as seen and its backtrace is demangled, so the next start does not report it again.
    static std::vector<std::filesystem::path> TakeNew(const std::filesystem::path& dir);
};

}  // namespace engine
