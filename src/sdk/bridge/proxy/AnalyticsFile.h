#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/AppendBatch.h"

namespace sdk::bridge::proxy {

// Off the device, every analytics event is appended to <save>/analytics.jsonl as one JSON
// object per line, so scripted runs can check what the game reported. Before a line would
// take the file past its limit it moves to analytics.jsonl.1, so months of play do not fill
// the disk; scripted runs stay far below the limit.
//
// Lines are gathered and written in batches, as the debug log's are: when the batch is full,
// when the flush interval has passed since the last write (checked at each event and by
// FlushIfDue, which the frame loop calls), when the file closes, and from the crash handler.
// A write waits for a pending sync of money (engine::BackgroundSync) that a line may report.
class AnalyticsFile {
  public:
    static constexpr std::uintmax_t kDefaultFileBytes = 4u << 20;
    static constexpr size_t kBatchBytes = 16u << 10;
    static constexpr std::chrono::milliseconds kFlushInterval{250};

    explicit AnalyticsFile(std::filesystem::path file, std::uintmax_t fileBytes = kDefaultFileBytes,
                           std::chrono::milliseconds flushInterval = kFlushInterval);
    ~AnalyticsFile();
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void Append(int src, const std::string& name, const std::string& expands);
    // Writes the gathered lines when the flush interval has passed since the last write.
    void FlushIfDue();
    const std::filesystem::path& Path() const { return path_; }

  private:
    bool Open();
    void Flush();

    std::filesystem::path path_;
    std::uintmax_t fileBytes_;
    std::chrono::steady_clock::duration flushInterval_;
    std::chrono::steady_clock::time_point lastFlush_;
    std::uintmax_t written_ = 0;  // bytes of the open file, the gathered ones included
    std::unique_ptr<char[]> bytes_;
    engine::AppendBatch batch_;
    bool failed_ = false;
};

}  // namespace sdk::bridge::proxy
