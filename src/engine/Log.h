#pragma once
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

    static void Write(Level level, std::string_view line);
    static void Debug(std::string_view line) { Write(Level::Debug, line); }
    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
};

}  // namespace engine
