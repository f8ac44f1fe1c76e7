#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "sdk/bridge/proxy/AnalyticsFile.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsFile, MovesAsideBeforeItOutgrowsItsLimitAndKeepsOneEarlierFile) {
    const fs::path dir = fs::temp_directory_path() / ("bp_analytics_rotation_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "analytics.jsonl";
    constexpr std::uintmax_t kLimit = 200;
    {
        sdk::bridge::proxy::AnalyticsFile analytics(file, kLimit);
        for (int i = 0; i < 12; ++i) analytics.Append(512, "level_" + std::to_string(i), "eb_key1,1#");
    }
    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_LE(fs::file_size(dir / "analytics.jsonl.1"), kLimit);
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.2"));

    // The earlier file and the current one hold the newest events in order, none cut or lost
    // at the move.
    std::vector<std::string> kept = Lines(dir / "analytics.jsonl.1");
    const std::vector<std::string> current = Lines(file);
    kept.insert(kept.end(), current.begin(), current.end());
    ASSERT_GE(kept.size(), 4u);
    const int first = 12 - static_cast<int>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], R"({"src":512,"name":"level_)" + std::to_string(first + static_cast<int>(i)) +
                               R"(","expands":"eb_key1,1#"})");
    }

    // A new run goes on counting the file it finds.
    {
        sdk::bridge::proxy::AnalyticsFile analytics(file, kLimit);
        for (int i = 0; i < 4; ++i) analytics.Append(513, "again", "");
    }
    EXPECT_LE(fs::file_size(file), kLimit);
    fs::remove_all(dir);
}

}  // namespace
