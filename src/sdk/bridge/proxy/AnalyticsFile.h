#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace sdk::bridge::proxy {

// Off the device, every analytics event is appended to <save>/analytics.jsonl as one JSON
// object per line, so scripted runs can check what the game reported. Before a line would
// take the file past its limit it moves to analytics.jsonl.1, so months of play do not fill
// the disk; scripted runs stay far below the limit.
class AnalyticsFile {
  public:
    static constexpr std::uintmax_t kDefaultFileBytes = 4u << 20;
    explicit AnalyticsFile(std::filesystem::path file, std::uintmax_t fileBytes = kDefaultFileBytes)
        : path_(std::move(file)), fileBytes_(fileBytes) {}

    void Append(int src, const std::string& name, const std::string& expands);
    const std::filesystem::path& Path() const { return path_; }

  private:
    bool Open();

    std::filesystem::path path_;
    std::uintmax_t fileBytes_;
    std::uintmax_t written_ = 0;  // bytes of the open file
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace sdk::bridge::proxy
