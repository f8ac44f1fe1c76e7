/*
 * Exercises the event table that maps an event name to its handlers: adding, dispatching with or
 * without a payload, and removing one or all. Local counters captured by reference record which
 * handlers ran. Removing a single handler goes by the id that AddEventListener returned.
 */
#include <gtest/gtest.h>

#include "economy/CommonEvent.h"

namespace {

using economy::CommonEvent;

TEST(CommonEvent, HandlersRunInOrderWithThePayload) {
    CommonEvent events;
    std::vector<int> calls;
    events.AddEventListener("E", [&](const std::any& data) { calls.push_back(std::any_cast<int>(data)); });
    events.AddEventListener("E",
                            [&](const std::any& data) { calls.push_back(10 * std::any_cast<int>(data)); });
    events.Dispatch("E", 3);
    // 3 before 30 proves the order of registration, not only that both ran.
    EXPECT_EQ(calls, (std::vector<int>{3, 30}));
}

TEST(CommonEvent, RemovingTheLastHandlerForgetsTheEvent) {
    CommonEvent events;
    int a = 0, b = 0;
    const auto idA = events.AddEventListener("E", [&](const std::any&) { ++a; });
    const auto idB = events.AddEventListener("E", [&](const std::any&) { ++b; });
    events.RemoveEventListener("E", idA);
    events.Dispatch("E");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    events.RemoveEventListener("E", idB);
    EXPECT_EQ(events.ListenerCount("E"), 0u);
    events.Dispatch("E");
    EXPECT_EQ(b, 1);
}

TEST(CommonEvent, RemoveAllAndUnknownEvents) {
    CommonEvent events;
    int calls = 0;
    events.AddEventListener("LevelOrderCommonEvent", [&](const std::any&) { ++calls; });
    events.RemoveEventListenerAll("LevelOrderCommonEvent");
    events.Dispatch("LevelOrderCommonEvent");
    events.Dispatch("never registered");
    events.RemoveEventListener("never registered", 1);
    EXPECT_EQ(calls, 0);
}

TEST(CommonEvent, AHandlerMayRemoveItselfWhileDispatching) {
    CommonEvent events;
    int first = 0, second = 0;
    // The lambda captures self by reference, because the id is known only once AddEventListener
    // has returned.
    CommonEvent::HandlerId self = 0;
    self = events.AddEventListener("E", [&](const std::any&) {
        ++first;
        events.RemoveEventListener("E", self);
    });
    events.AddEventListener("E", [&](const std::any&) { ++second; });
    events.Dispatch("E");
    events.Dispatch("E");
    EXPECT_EQ(first, 1);
    // Two calls show that the removal during the first dispatch did not skip the handler after it.
    EXPECT_EQ(second, 2);
}

}  // namespace
