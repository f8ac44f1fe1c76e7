#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace sdk::bridge::proxy {

// Off the device, every analytics event is appended to <save>/analytics.jsonl as one JSON
// object per line, so scripted runs can check what the game reported.
class AnalyticsFile {
  public:
    explicit AnalyticsFile(std::filesystem::path file) : path_(std::move(file)) {}

    void Append(int src, const std::string& name, const std::string& expands);
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace sdk::bridge::proxy
