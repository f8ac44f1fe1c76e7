#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// The debug log: plain text lines into <save>/debug.log, mirrored to stderr when verbose.
// Thread-safe because SDK callbacks log from their own threads before handing off.
// The file is rotated before it outgrows its limit: debug.log becomes debug.log.1, which
// becomes .2 and so on; the oldest kept file is dropped.
//
// Lines are gathered in memory and written in batches: at once with a warning or an error,
// when the batch is full, when the flush interval has passed since the last write (checked
// at each line and by FlushIfDue, which the frame loop calls), at Close and at exit. A fatal
// signal writes the batch from the crash handler (AppendBatch::WriteAllFromSignal). Only a
// process killed outright loses lines: those of its last flush interval.
class Log {
  public:
    enum class Level { Debug, Info, Warning, Error };

    // Opens (appends to) the log file; without a call, lines go to stderr only when verbose.
    static void Open(const std::filesystem::path& file);
    static void Close();
    // Bytes one file may hold, and how many earlier files are kept beside it.
    static constexpr std::uintmax_t kDefaultFileBytes = 4u << 20;
    static constexpr int kDefaultKeptFiles = 3;
    static void SetRotation(std::uintmax_t fileBytes, int keptFiles);
    static void SetVerbose(bool verbose);
    // Tests capture lines here instead of scraping files.
    static void SetCapture(std::string* sink);

    // Bytes gathered before they are written whatever the interval.
    static constexpr size_t kBatchBytes = 64u << 10;
    static constexpr std::chrono::milliseconds kDefaultFlushInterval{250};
    static void SetFlushInterval(std::chrono::milliseconds interval);
    // Writes the gathered lines now.
    static void Flush();
    // Writes them when the flush interval has passed since the last write.
    static void FlushIfDue();

    static void Write(Level level, std::string_view line);
    static void Debug(std::string_view line) { Write(Level::Debug, line); }
    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
};

}  // namespace engine
