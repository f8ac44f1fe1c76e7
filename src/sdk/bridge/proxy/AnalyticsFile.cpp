#include "sdk/bridge/proxy/AnalyticsFile.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"

namespace sdk::bridge::proxy {

void AnalyticsFile::Append(int src, const std::string& name, const std::string& expands) {
    if (path_.empty() || failed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) {
            failed_ = true;
            engine::Log::Error("analytics file cannot be opened, events are not recorded: " + path_.string());
            return;
        }
    }
    nlohmann::ordered_json line;
    line["src"] = src;
    line["name"] = name;
    line["expands"] = expands;
    // Replace rather than throw on text that is not valid UTF-8.
    out_ << engine::JsonText(line) << '\n';
    out_.flush();
}

}  // namespace sdk::bridge::proxy
