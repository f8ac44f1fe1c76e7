/*
 * Checks the two halves of Loom: Queue, which takes actions from any thread and runs them inside
 * Drain on the thread that calls it, and Run, which starts tasks on a limited number of threads.
 * Time reaches the queue only through the value given to Drain, so most tests choose it
 * themselves; the last one lets World::Frame supply it. The thread tests keep their shared state
 * in locals and wait for all work before these go away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Loom.h"
#include "engine/World.h"

namespace {

using namespace std::chrono_literals;

TEST(Loom, ProducerThreadsHandOverEveryActionOnceInOrder) {
    engine::Loom loom;
    constexpr int kProducers = 6;
    constexpr int kPerProducer = 2000;
    const std::thread::id main = std::this_thread::get_id();
    // Needs no lock, because the producers only queue lambdas and the pushes happen inside Drain.
    std::vector<std::vector<int>> seen(kProducers);  // touched on the main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                // Some through the immediate list, some through the delayed one.
                loom.Queue(
                    [&, p, i] {
                        if (std::this_thread::get_id() != main) ++offMain;
                        seen[p].push_back(i);
                    },
                    i % 2 == 0 ? 0.0f : 0.001f);
            }
            ++finished;
        });
    }
    // Draining while the producers still queue is the point of the test: both lists are filled and
    // emptied at the same time.
    double now = 0.0;
    while (finished < kProducers) loom.Drain(now += 0.01);
    for (auto& t : producers) t.join();
    // Runs what was queued after the loop's last drain. The step of a whole second is far beyond
    // the 0.001 delay, so no odd action is left waiting.
    loom.Drain(now += 1.0);

    EXPECT_EQ(offMain, 0);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer));
        // Order holds within the immediate actions and within the delayed ones, but an even number
        // may overtake an earlier odd one, so each kind is checked alone.
        std::vector<int> evens, odds;
        for (int v : seen[p]) (v % 2 == 0 ? evens : odds).push_back(v);
        EXPECT_TRUE(std::is_sorted(evens.begin(), evens.end())) << "producer " << p;
        EXPECT_TRUE(std::is_sorted(odds.begin(), odds.end())) << "producer " << p;
    }
    EXPECT_EQ(loom.PendingCount(), 0u);
}

TEST(Loom, DelayedActionsWaitForTheGameClock) {
    engine::Loom loom;
    int ran = 0;
    loom.Drain(10.0);  // now = 10
    loom.Queue([&] { ++ran; }, 1.5f);
    loom.Drain(11.0);
    EXPECT_EQ(ran, 0);
    loom.Drain(11.5);
    EXPECT_EQ(ran, 1);
    loom.Drain(20.0);
    EXPECT_EQ(ran, 1);
}

TEST(Loom, ActionQueuedByAnActionRunsOnTheNextDrain) {
    engine::Loom loom;
    std::vector<int> order;
    loom.Queue([&] {
        order.push_back(1);
        loom.Queue([&] { order.push_back(3); });  // would deadlock if the lock were held
    });
    loom.Queue([&] { order.push_back(2); });
    loom.Drain(0.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loom.Drain(0.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Loom, RunAsyncKeepsAtMostEightThreadsAndMakesTheCallerWait) {
    engine::Loom loom;
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> done{0};
    auto task = [&] {
        const int now = ++running;
        int old = peak.load();
        // Raises peak to now unless it is already as high. A failed exchange reloads old, so the
        // loop ends when another thread has stored a larger value.
        while (old < now && !peak.compare_exchange_weak(old, now)) {
        }
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return open; });
        --running;
        ++done;
    };
    // These calls return at once although no task can finish yet, as open is still false.
    for (int i = 0; i < engine::Loom::MaxThreads; ++i) loom.Run(task);

    std::atomic<bool> ninthReturned{false};
    std::thread caller([&] {
        loom.Run(task);
        ninthReturned = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(ninthReturned);  // blocked while eight run
    EXPECT_EQ(loom.RunningThreads(), engine::Loom::MaxThreads);
    {
        // Set under the mutex, so a task cannot check open, miss the change and then sleep through
        // the notification.
        std::lock_guard lock(m);
        open = true;
    }
    cv.notify_all();
    caller.join();
    EXPECT_TRUE(ninthReturned);
    while (done < engine::Loom::MaxThreads + 1) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(peak, engine::Loom::MaxThreads);
}

TEST(Loom, WorldDrainsItFirstInTheFrameWithGameTime) {
    engine::Loom loom;
    engine::World world(loom);
    std::vector<double> at;
    // Joined before the first frame, so the action is queued while the game clock still stands at
    // 0.
    std::thread([&] { loom.Queue([&] { at.push_back(world.GetClock().Time()); }, 0.25f); }).join();
    // The second frame reaches 0.25. Multiples of 0.125 are exact in binary, so the times can be
    // compared for equality.
    for (int i = 0; i < 4; ++i) world.Frame(0.125f);
    EXPECT_EQ(at, (std::vector<double>{0.25}));  // queued at game time 0: due at 0.25
}

}  // namespace
