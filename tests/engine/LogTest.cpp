#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogTest : public testing::Test {
  protected:
    void TearDown() override {
        engine::Log::Close();
        engine::Log::SetRotation(engine::Log::kDefaultFileBytes, engine::Log::kDefaultKeptFiles);
        engine::Log::SetFlushInterval(engine::Log::kDefaultFlushInterval);
    }
    fs::path File() const { return dir.path() / "debug.log"; }

    testutil::TempDir dir;
};

// Lines of 100 bytes with a limit of 1000: each file holds ten, the newest lines are in
// debug.log, the three files before it hold the thirty lines before those, and nothing
// older is kept.
TEST_F(LogTest, TheFileIsRotatedBeforeItOutgrowsItsLimit) {
    engine::Log::SetRotation(1000, 3);
    engine::Log::Open(File());
    const auto line = [](int i) {
        std::string text = "line " + std::to_string(i) + " ";
        return text + std::string(97 - text.size(), '.');
    };
    for (int i = 0; i < 95; ++i) engine::Log::Info(line(i));
    engine::Log::Close();

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"debug.log", "debug.log.1", "debug.log.2", "debug.log.3"}));
    for (const std::string& name : files) EXPECT_LE(fs::file_size(dir.path() / name), 1000u) << name;
    EXPECT_EQ(Text(File()).find("I line 90 "), 0u);
    EXPECT_NE(Text(File()).find("I line 94 "), std::string::npos);
    EXPECT_EQ(Text(dir.path() / "debug.log.1").find("I line 80 "), 0u);
    EXPECT_EQ(Text(dir.path() / "debug.log.3").find("I line 60 "), 0u);
}

// A restart appends to the file it finds and counts what it already holds.
TEST_F(LogTest, AReopenedFileCountsItsEarlierBytes) {
    { std::ofstream(File()) << std::string(950, 'x') << '\n'; }
    engine::Log::SetRotation(1000, 2);
    engine::Log::Open(File());
    engine::Log::Info(std::string(60, 'y'));
    engine::Log::Close();
    EXPECT_EQ(Text(File()), "I " + std::string(60, 'y') + "\n");
    EXPECT_EQ(fs::file_size(dir.path() / "debug.log.1"), 951u);
}

// Lines wait in memory until something makes them due; then the file holds them all, in
// order. An hour-long interval keeps time out of it, except where a case sets it to zero.
TEST_F(LogTest, GatheredLinesReachTheFileWhenTheyAreDue) {
    const std::string early = "I early\n";
    struct Case {
        const char* what;
        std::function<void()> then;
        std::string file;  // what the file holds afterwards
    } cases[] = {
        {"another info line", [] { engine::Log::Info("later"); }, ""},
        {"a debug line", [] { engine::Log::Debug("later"); }, ""},
        {"the interval not yet passed", [] { engine::Log::FlushIfDue(); }, ""},
        {"a warning", [] { engine::Log::Warning("odd"); }, early + "W odd\n"},
        {"an error", [] { engine::Log::Error("bad"); }, early + "E bad\n"},
        {"the interval passed, seen by the frame loop",
         [] {
             engine::Log::SetFlushInterval(std::chrono::milliseconds(0));
             engine::Log::FlushIfDue();
         },
         early},
        {"the interval passed, seen by the next line",
         [] {
             engine::Log::SetFlushInterval(std::chrono::milliseconds(0));
             engine::Log::Info("later");
         },
         early + "I later\n"},
        {"Close", [] { engine::Log::Close(); }, early},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File());
        engine::Log::SetFlushInterval(std::chrono::hours(1));
        engine::Log::Open(File());
        engine::Log::Info("early");
        c.then();
        EXPECT_EQ(Text(File()), c.file);
        engine::Log::Close();
    }
}

// A full batch is written whatever the interval, and a line longer than a batch goes to the
// file whole, after the lines before it.
TEST_F(LogTest, AFullBatchIsWrittenAtOnce) {
    engine::Log::SetFlushInterval(std::chrono::hours(1));
    engine::Log::Open(File());
    const std::string line(97, 'x');
    const size_t fit = engine::Log::kBatchBytes / (line.size() + 3);
    for (size_t i = 0; i < fit; ++i) engine::Log::Info(line);
    EXPECT_EQ(Text(File()), "");
    engine::Log::Info(line);
    EXPECT_EQ(fs::file_size(File()), fit * (line.size() + 3));

    const std::string huge(engine::Log::kBatchBytes + 10, 'h');
    engine::Log::Info(huge);
    const std::string text = Text(File());
    EXPECT_EQ(text.size(), (fit + 1) * (line.size() + 3) + huge.size() + 3);
    EXPECT_TRUE(text.ends_with("I " + line + "\nI " + huge + "\n"));
}

// A process that ends normally writes what it gathered, even without closing the log.
TEST_F(LogTest, AnEndingProcessWritesItsGatheredLines) {
    const pid_t child = ::fork();
    if (child == 0) {
        engine::Log::SetFlushInterval(std::chrono::hours(1));
        engine::Log::Open(File());
        engine::Log::Info("last words");
        std::exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Text(File()), "I last words\n");
}

// Threads logging at once (SDK callbacks do) each get every line into the file whole, across
// rotations.
TEST_F(LogTest, LinesFromSeveralThreadsArriveWholeAndOnce) {
    engine::Log::SetRotation(200u << 10, 9);
    engine::Log::Open(File());
    constexpr int kThreads = 4, kLines = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                engine::Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i) + " end");
        });
    }
    for (std::thread& thread : threads) thread.join();
    engine::Log::Close();

    std::vector<int> next(kThreads, 0);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path());
    ASSERT_GT(files.size(), 2u) << "the lines fill several files";
    // Oldest first: debug.log.N ... debug.log.1, debug.log.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const auto number = [](const fs::path& p) {
            return p.extension() == ".log" ? 0 : std::stoi(p.extension().string().substr(1));
        };
        return number(a) > number(b);
    });
    for (const fs::path& file : files) {
        std::istringstream lines(Text(file));
        for (std::string line; std::getline(lines, line);) {
            int t = -1, i = -1;
            char end[4] = {};
            ASSERT_EQ(std::sscanf(line.c_str(), "I thread %d line %d %3s", &t, &i, end), 3) << line;
            ASSERT_EQ(std::string(end), "end") << line;
            ASSERT_TRUE(t >= 0 && t < kThreads) << line;
            EXPECT_EQ(i, next[t]++) << "each thread's lines in order";
        }
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

}  // namespace
