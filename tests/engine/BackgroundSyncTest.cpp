#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/BackgroundSync.h"
#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;

class BackgroundSyncTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("bp-sync-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = dir_ / "log";
        std::ofstream(file_) << "frames";
    }
    void TearDown() override {
        engine::BackgroundSync::SetSyncForTests(nullptr);
        fs::remove_all(dir_);
    }

    fs::path dir_, file_;
};

// A sync held until the test lets it go, from another thread after a while: whatever waits
// for it returns only once `released` is set.
struct HeldSync {
    HeldSync() {
        engine::BackgroundSync::SetSyncForTests([this](int, const fs::path&) {
            open.wait();
            return 0;
        });
    }
    void ReleaseSoon() {
        releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            released = true;
            gate.set_value();
        });
    }
    ~HeldSync() {
        if (releaser.joinable()) releaser.join();
    }
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> released{false};
    std::thread releaser;
};

// What shows or reports the bytes waits for their sync: the barrier itself, a file written
// atomically (a state dump, the order book), and the owner letting the file go.
TEST_F(BackgroundSyncTest, WhatWouldShowTheBytesWaitsForTheirSync) {
    const struct {
        const char* what;
        std::function<void(engine::BackgroundSync&)> wait;
    } cases[] = {
        {"the barrier", [](engine::BackgroundSync&) { engine::BackgroundSync::AwaitAll(); }},
        {"a file written atomically",
         [this](engine::BackgroundSync&) {
             ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "dump.json", "{}"));
         }},
        {"closing", [](engine::BackgroundSync& sync) { sync.Close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeldSync held;
        {
            engine::BackgroundSync sync(file_, nullptr);
            ASSERT_TRUE(sync.Start());
            held.ReleaseSoon();
            c.wait(sync);
            EXPECT_TRUE(held.released);
            engine::BackgroundSync::SetSyncForTests(nullptr);
        }
    }
}

// Asks made while a sync runs do not wait; one more sync, begun after them, covers them
// all, and the barrier waits for it too.
TEST_F(BackgroundSyncTest, AsksWhileASyncRunsAreCoveredByTheNextOne) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::promise<void> entered;
    std::atomic<int> syncs{0};
    engine::BackgroundSync::SetSyncForTests([&](int, const fs::path&) {
        if (++syncs == 1) {
            entered.set_value();
            open.wait();
        }
        return 0;
    });
    engine::BackgroundSync sync(file_, nullptr);
    ASSERT_TRUE(sync.Start());
    entered.get_future().wait();
    ASSERT_TRUE(sync.Start());
    ASSERT_TRUE(sync.Start());
    EXPECT_EQ(syncs, 1) << "the asks made meanwhile wait for the running sync to end";
    gate.set_value();
    engine::BackgroundSync::AwaitAll();
    EXPECT_EQ(syncs, 2);
}

// A failed sync is reported once, on the worker, and to the owner's next Await.
TEST_F(BackgroundSyncTest, AFailedSyncIsReportedOnce) {
    engine::BackgroundSync::SetSyncForTests([](int, const fs::path&) { return EIO; });
    std::atomic<int> reported{0};
    engine::BackgroundSync sync(file_, [&](int error) { reported = error; });
    ASSERT_TRUE(sync.Start());
    EXPECT_EQ(sync.Await(), EIO);
    EXPECT_EQ(reported, EIO);
    EXPECT_EQ(sync.Await(), 0);
    engine::BackgroundSync::SetSyncForTests(nullptr);
    ASSERT_TRUE(sync.Start());
    EXPECT_EQ(sync.Await(), 0);
}

// A file that cannot be opened starts nothing: the owner syncs by itself.
TEST_F(BackgroundSyncTest, AMissingFileStartsNothing) {
    engine::BackgroundSync sync(dir_ / "missing", nullptr);
    EXPECT_FALSE(sync.Start());
    EXPECT_EQ(sync.Await(), 0);
}

}  // namespace
