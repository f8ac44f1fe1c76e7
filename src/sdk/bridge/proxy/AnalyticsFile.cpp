#include "sdk/bridge/proxy/AnalyticsFile.h"

#include <nlohmann/json.hpp>

#include "engine/FileRotation.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace sdk::bridge::proxy {

bool AnalyticsFile::Open() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::app | std::ios::binary);
    if (!out_) {
        failed_ = true;
        engine::Log::Error("analytics file cannot be opened, events are not recorded: " + path_.string());
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    written_ = ec ? 0 : size;
    return true;
}

void AnalyticsFile::Append(int src, const std::string& name, const std::string& expands) {
    if (path_.empty() || failed_) return;
    if (!out_.is_open() && !Open()) return;
    nlohmann::ordered_json json;
    json["src"] = src;
    json["name"] = name;
    json["expands"] = expands;
    // Replace rather than throw on text that is not valid UTF-8.
    const std::string line = engine::JsonText(json) + '\n';
    if (written_ > 0 && written_ + line.size() > fileBytes_) {
        out_.close();
        engine::RotateFiles(path_, 1);
        if (!Open()) return;
    }
    out_ << line;
    out_.flush();
    written_ += line.size();
}

}  // namespace sdk::bridge::proxy
