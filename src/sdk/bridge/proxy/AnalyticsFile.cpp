/*
 * Turns each event into a JSON line and adds it to an in-memory batch that is written to a file.
 * Append opens the file on first use, rotates it when the next line would pass the limit, and
 * flushes when the batch is full or due. A failed open sets failed_, after which events are
 * dropped.
 */
#include "sdk/bridge/proxy/AnalyticsFile.h"

#include <nlohmann/json.hpp>

#include "engine/BackgroundSync.h"
#include "engine/FileRotation.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace sdk::bridge::proxy {

AnalyticsFile::AnalyticsFile(std::filesystem::path file, std::uintmax_t fileBytes,
                             std::chrono::milliseconds flushInterval)
    : path_(std::move(file)),
      fileBytes_(fileBytes),
      flushInterval_(flushInterval),
      bytes_(std::make_unique<char[]>(kBatchBytes)),
      batch_(bytes_.get(), kBatchBytes) {
    // The batch works in the buffer of bytes_, so bytes_ must stay declared before batch_: members
    // are initialised in that order and destroyed in reverse.
    batch_.Watch();
}

AnalyticsFile::~AnalyticsFile() {
    Flush();
    batch_.Close();
}

bool AnalyticsFile::Open() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (!batch_.Open(path_)) {
        failed_ = true;
        engine::Log::Error("analytics file cannot be opened, events are not recorded: " + path_.string());
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    // Starts from the existing size, so lines from earlier runs count towards the limit.
    written_ = ec ? 0 : size;
    lastFlush_ = std::chrono::steady_clock::now();
    return true;
}

void AnalyticsFile::Flush() {
    // The lines may report money just committed: they reach the file once that is durable.
    engine::BackgroundSync::AwaitAll();
    batch_.Write();
    lastFlush_ = std::chrono::steady_clock::now();
}

void AnalyticsFile::FlushIfDue() {
    if (!batch_.Empty() && std::chrono::steady_clock::now() - lastFlush_ >= flushInterval_) Flush();
}

void AnalyticsFile::Append(int src, const std::string& name, const std::string& expands) {
    if (path_.empty() || failed_) return;
    if (!batch_.IsOpen() && !Open()) return;
    nlohmann::ordered_json json;
    json["src"] = src;
    json["name"] = name;
    json["expands"] = expands;
    // Replace rather than throw on text that is not valid UTF-8.
    const std::string line = engine::JsonText(json) + '\n';
    // An empty file never rotates, so a line longer than the limit is still written. With a limit
    // of 1000, 950 bytes written and a line of 60, 1010 is over and the file rotates first.
    if (written_ > 0 && written_ + line.size() > fileBytes_) {
        // The gathered lines belong to the old file and must reach it before it is renamed.
        Flush();
        batch_.Close();
        engine::RotateFiles(path_, 1);
        if (!Open()) return;
    }
    if (!batch_.Fits(line.size())) Flush();
    // A line larger than the batch can ever hold goes straight to the file, after the gathered
    // lines so that the order is kept.
    if (line.size() > batch_.Capacity()) {
        Flush();
        batch_.WriteThrough(line);
    } else {
        batch_.Add({line});
    }
    written_ += line.size();
    FlushIfDue();
}

}  // namespace sdk::bridge::proxy
