// A child process dies of a real fault; the report it leaves must say what happened and
// carry the tail of its debug log.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>

#include "engine/CrashReport.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

// A write to a page mapped without access: a real fault that the sanitizers cannot see
// coming (a null pointer would be caught as undefined behaviour first). Not inlined, so the
// backtrace has a named frame of ours above the signal trampoline.
[[gnu::noinline]] void WriteToAForbiddenPage() {
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    volatile int* volatile nowhere = static_cast<int*>(page);
    *nowhere = 1;
}

struct Death {
    const char* name;
    int signal;
    void (*die)();
};

class CrashReportTest : public ::testing::TestWithParam<Death> {
  protected:
    // Runs die() in a child that has written `lines` log lines; returns the wait status.
    int CrashChild(void (*die)(), int lines) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            engine::Log::Open(dir_.path() / "debug.log");
            for (int i = 1; i <= lines; ++i) engine::Log::Info("line " + std::to_string(i));
            engine::CrashReport::Install(dir_.path() / "crashes", "9.8.7", dir_.path() / "debug.log");
            die();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    testutil::TempDir dir_;
};

TEST_P(CrashReportTest, TheChildDiesOfItsSignalAndLeavesAReport) {
    const Death death = GetParam();
    const auto before = std::chrono::system_clock::now();
    const int status = CrashChild(death.die, 300);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), death.signal);

    const std::vector<fs::path> reports = engine::CrashReport::TakeNew(dir_.path() / "crashes");
    ASSERT_EQ(reports.size(), 1u);
    const std::string text = engine::Files::Read(reports[0]).value_or("");
    EXPECT_NE(text.find("version: 9.8.7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("signal: " + std::to_string(death.signal) + " (" + death.name + ")"),
              std::string::npos);
    EXPECT_NE(text.find("pid: "), std::string::npos);

    // The time line is the real UTC time of the crash, to the second.
    std::smatch time;
    ASSERT_TRUE(
        std::regex_search(text, time, std::regex(R"(time: (\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)Z)")));
    std::tm tm{};
    tm.tm_year = std::stoi(time[1]) - 1900;
    tm.tm_mon = std::stoi(time[2]) - 1;
    tm.tm_mday = std::stoi(time[3]);
    tm.tm_hour = std::stoi(time[4]);
    tm.tm_min = std::stoi(time[5]);
    tm.tm_sec = std::stoi(time[6]);
    const auto at = std::chrono::system_clock::from_time_t(timegm(&tm));
    EXPECT_GE(at, std::chrono::time_point_cast<std::chrono::seconds>(before));
    EXPECT_LE(at, std::chrono::system_clock::now());

    // A backtrace with at least the frames down to the test body.
    const size_t trace = text.find("backtrace:\n");
    const size_t tail = text.find("last lines of the debug log:\n");
    ASSERT_NE(trace, std::string::npos);
    ASSERT_NE(tail, std::string::npos);
    EXPECT_GE(std::count(text.begin() + trace, text.begin() + tail, '\n'), 5)
        << text.substr(trace, tail - trace);

    // Exactly the last 200 log lines.
    const std::string log = text.substr(tail);
    EXPECT_NE(log.find("I line 101\n"), std::string::npos);
    EXPECT_NE(log.find("I line 300\n"), std::string::npos);
    EXPECT_EQ(log.find("I line 100\n"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1 + engine::CrashReport::kLogLines);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
                         ::testing::Values(Death{"SIGSEGV", SIGSEGV, WriteToAForbiddenPage},
                                           Death{"SIGABRT", SIGABRT, [] { std::abort(); }},
                                           Death{"SIGFPE", SIGFPE, [] { std::raise(SIGFPE); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrashReportSeen, AReportIsAnnouncedOnceAndAShortLogIsCopiedWhole) {
    testutil::TempDir dir;
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::Open(dir.path() / "debug.log");
        engine::Log::Info("only line");
        engine::CrashReport::Install(dir.path() / "crashes", "1", dir.path() / "debug.log");
        WriteToAForbiddenPage();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    const auto first = engine::CrashReport::TakeNew(dir.path() / "crashes");
    ASSERT_EQ(first.size(), 1u);
    const std::string text = engine::Files::Read(first[0]).value_or("");
    EXPECT_TRUE(text.ends_with("last lines of the debug log:\nI only line\n")) << text;
    EXPECT_EQ(engine::Files::Read(dir.path() / "debug.log").value_or(""), "I only line\n")
        << "the line the crash caught in memory is in the log too";
    EXPECT_TRUE(engine::CrashReport::TakeNew(dir.path() / "crashes").empty());
    EXPECT_TRUE(fs::exists(first[0]));
}

}  // namespace
