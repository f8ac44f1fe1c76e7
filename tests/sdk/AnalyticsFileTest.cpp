/*
 * Tests the event log that gathers lines in memory and appends them to a size-limited file. One
 * part covers rotation: a full file moves aside to ".1", and what the two files hold together must
 * be an unbroken run of the newest events. The other part covers timing, so files are read both
 * while the log is open and after its scope ends, since closing writes what is left. A forked
 * child that aborts shows that a crash loses no gathered event.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/CrashReport.h"
#include "foundation/StorageTestDir.h"
#include "sdk/bridge/proxy/AnalyticsFile.h"

namespace {

namespace fs = std::filesystem;

// A file that does not exist yet gives an empty list, which the timing cases rely on when they
// expect 0 lines.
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
        // Each line takes 52 bytes with its newline, 53 from level_10 on. Three fit into 200 bytes
        // and a fourth would reach 208.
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
    // One file holds at most three of these lines, so four or more mean that both files have
    // content.
    ASSERT_GE(kept.size(), 4u);
    // The last event is number 11, so the kept lines must end there: with six kept, the first is
    // level_6.
    const int first = 12 - static_cast<int>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], R"({"src":512,"name":"level_)" + std::to_string(first + static_cast<int>(i)) +
                               R"(","expands":"eb_key1,1#"})");
    }

    // A new run goes on counting the file it finds.
    {
        sdk::bridge::proxy::AnalyticsFile analytics(file, kLimit);
        // These lines take 40 bytes each, so four of them alone stay within 200. The limit can be
        // passed only if the bytes already in the file are not counted.
        for (int i = 0; i < 4; ++i) analytics.Append(513, "again", "");
    }
    EXPECT_LE(fs::file_size(file), kLimit);
    fs::remove_all(dir);
}

using sdk::bridge::proxy::AnalyticsFile;
using namespace std::chrono_literals;

// The exact text of one event. Lines are compared as strings, so the order of the fields matters.
constexpr const char* kLine = R"({"src":512,"name":"game_start","expands":"eb_key1,1#"})";

// Events are gathered in memory: they reach the file when the flush interval has passed (seen
// by the next event or by the frame loop's FlushIfDue), when the batch is full, and when the
// file closes; not before.
TEST(AnalyticsFile, GatheredEventsReachTheFileWhenTheyAreDue) {
    // Each case appends one event, runs its step and states how many lines must be on disk while
    // the log is still open. An interval of 1h never comes due during the test.
    struct Case {
        const char* what;
        std::chrono::milliseconds interval;
        std::function<void(AnalyticsFile&)> then;  // after one event
        size_t lines;                              // in the file before it closes
    } cases[] = {
        {"nothing else", 1h, [](AnalyticsFile&) {}, 0},
        {"another event", 1h, [](AnalyticsFile& f) { f.Append(512, "game_start", "eb_key1,1#"); }, 0},
        {"the frame loop before the interval", 1h, [](AnalyticsFile& f) { f.FlushIfDue(); }, 0},
        {"the frame loop once the interval has passed", 20ms,
         [](AnalyticsFile& f) {
             std::this_thread::sleep_for(40ms);
             f.FlushIfDue();
         },
         1},
        {"another event once the interval has passed", 20ms,
         [](AnalyticsFile& f) {
             std::this_thread::sleep_for(40ms);
             f.Append(512, "game_start", "eb_key1,1#");
         },
         2},
        {"events beyond a full batch", 1h,
         [](AnalyticsFile& f) {
             // The number of whole lines, newline included, that fit into one batch. With the
             // event appended earlier there is one more than fits, so the last append pushes the
             // full batch out and itself stays in memory. If a batch held 550 bytes, the 55-byte
             // lines would give 10 on disk and the 11th waiting.
             const size_t fill = AnalyticsFile::kBatchBytes / (std::string(kLine).size() + 1);
             for (size_t i = 0; i < fill; ++i) f.Append(512, "game_start", "eb_key1,1#");
         },
         AnalyticsFile::kBatchBytes / (std::string(kLine).size() + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so no lines carry over from the one before.
        testutil::TempDir dir;
        const fs::path file = dir.path() / "analytics.jsonl";
        {
            AnalyticsFile analytics(file, AnalyticsFile::kDefaultFileBytes, c.interval);
            analytics.Append(512, "game_start", "eb_key1,1#");
            c.then(analytics);
            // Read inside the scope, before the destructor writes the remaining events.
            EXPECT_EQ(Lines(file).size(), c.lines);
        }
        const std::vector<std::string> lines = Lines(file);
        ASSERT_FALSE(lines.empty()) << "closing writes every gathered event";
        for (const std::string& line : lines) EXPECT_EQ(line, kLine);
    }
}

// A crash writes the events still gathered: the crash handler reaches the batch.
TEST(AnalyticsFile, ACrashWritesTheGatheredEvents) {
    testutil::TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    // The crash has to happen in a child process, because it ends the process that runs it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        AnalyticsFile analytics(file, AnalyticsFile::kDefaultFileBytes, 1h);
        analytics.Append(512, "game_start", "eb_key1,1#");
        engine::CrashReport::Install(dir.path() / "crashes", "1", dir.path() / "debug.log");
        // abort() runs no destructors and the interval is an hour, so only the crash handler can
        // bring the event to the file.
        std::abort();
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child must still die from the signal; a handler that ended it with a normal exit would
    // fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    // Exactly one line: the event is neither lost nor written twice.
    EXPECT_EQ(Lines(file), std::vector<std::string>{kLine});
}

}  // namespace
