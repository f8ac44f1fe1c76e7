/*
 * Checks how the A/B manager picks between a provider value and a local one, using two preference
 * keys per label. Each test builds its own in-memory store and manager and then crosses the two:
 * what the manager writes is read back from the store, and what is put in the store is read
 * through the manager. An absent flag or a 1 selects the provider value; a flag of 0 or 2 selects
 * the stored local value or, without one, the local default.
 */
#include <gtest/gtest.h>

#include "config/ABManager.h"
#include "engine/Log.h"
#include "foundation/MemoryPrefStore.h"

namespace {

using namespace config;

// One expected entry: the label to ask by, its two store keys, and the result in each mode while
// localKey holds nothing.
struct EntryCase {
    std::string_view label;
    const char* flagKey;
    const char* localKey;
    float provider;
    float localDefault;
};

// Row order counts, since the first test compares by index. Only rows whose two numbers differ,
// such as 15 and 10, show by value which mode answered; 50 and 50 cannot.
const EntryCase kEntries[] = {
    {ABLabel::AmazonBase, "AmazonBaseState", "AmazonBaseLocal", 15, 10},
    {ABLabel::AmazonFloat, "AmazonFloatState", "AmazonFloatLocal", 10, 8},
    {ABLabel::FloatingBase, "FloatingBaseState", "FloatingBaseLocal", 20, 10},
    {ABLabel::FloatingTimer, "FloatingTimerState", "FloatingTimerLocal", 15, 6},
    {ABLabel::GuidanceScore, "GuidanceScoreState", "GuidanceScoreLocal", 0.001f, 0.001f},
    {ABLabel::LeastTimer, "LeastTimerState", "LeastTimerLocal", 50, 50},
    {ABLabel::MultiLanguage, "MultiLanguageState", "MultiLanguageLocal", 1, 1},
    {ABLabel::MultiCurrency, "MultiCurrencyState", "MultiCurrencyLocal", 2, 1},
    {ABLabel::ActivateCondition, "ActivateConditionState", "ActivateConditionLocal", 0, 0},
};

TEST(ABManager, HoldsTheNineEntriesInOrder) {
    MemoryPrefStore store;
    ABManager manager(store);
    // Must be an ASSERT: with fewer entries the loop below would index past the end of abDatas.
    ASSERT_EQ(manager.abDatas.size(), std::size(kEntries));
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        EXPECT_EQ(manager.abDatas[i].first, kEntries[i].label);
        EXPECT_EQ(manager.abDatas[i].second.abField, kEntries[i].flagKey);
        EXPECT_EQ(manager.abDatas[i].second.abCutomField, kEntries[i].localKey);
        EXPECT_TRUE(manager.abDatas[i].second.abSwitchDefault);
    }
}

TEST(ABManager, FreshStoreFollowsEveryProvider) {
    MemoryPrefStore store;
    ABManager manager(store);
    for (const EntryCase& e : kEntries) {
        SCOPED_TRACE(e.flagKey);
        EXPECT_TRUE(manager.GetABSwitch(e.label));
        EXPECT_FLOAT_EQ(manager.GetABState(e.label), e.provider);
    }
    EXPECT_FALSE(store.HasKey("AmazonBaseState"));  // reading writes nothing
}

TEST(ABManager, LocalModeWithoutValueUsesTheLocalDefault) {
    MemoryPrefStore store;
    ABManager manager(store);
    for (const EntryCase& e : kEntries) {
        SCOPED_TRACE(e.flagKey);
        manager.SetABSwitch(e.label, false);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(store.GetInt(e.flagKey, -1), 0);
        EXPECT_FLOAT_EQ(manager.GetABState(e.label), e.localDefault);
    }
}

TEST(ABManager, AnyFlagOtherThanOneMeansLocal) {
    MemoryPrefStore store;
    ABManager manager(store);
    // Written after the manager was built, so the reads below show that it looks in the store at
    // call time.
    store.SetInt("FloatingBaseState", 2);
    store.SetFloat("FloatingBaseLocal", 7.5f);
    EXPECT_FALSE(manager.GetABSwitch(ABLabel::FloatingBase));
    EXPECT_FLOAT_EQ(manager.GetABState(ABLabel::FloatingBase), 7.5f);
}

TEST(ABManager, ToggleAndLocalWriteGoThroughTheStore) {
    MemoryPrefStore store;
    ABManager manager(store);
    // Without a second argument the call flips the flag: the absent flag counts as on, so the
    // first call turns it off and the later one stores 1.
    manager.SetABSwitch(ABLabel::LeastTimer);
    EXPECT_FALSE(manager.GetABSwitch(ABLabel::LeastTimer));
    manager.SetABLocal(ABLabel::LeastTimer, 12);
    EXPECT_FLOAT_EQ(store.GetFloat("LeastTimerLocal", 0), 12);
    EXPECT_FLOAT_EQ(manager.GetABState(ABLabel::LeastTimer), 12);
    manager.SetABSwitch(ABLabel::LeastTimer);
    EXPECT_EQ(store.GetInt("LeastTimerState", -1), 1);
    // Back in provider mode the answer is 50 again, not the local 12 written above.
    EXPECT_FLOAT_EQ(manager.GetABState(ABLabel::LeastTimer), 50);
}

TEST(ABManager, MinimumPayoutFlagIsTheRatingPromptLocalState) {
    MemoryPrefStore store;
    ABManager manager(store);
    store.SetInt("GuidanceScoreState", 0);
    EXPECT_FALSE(manager.GetABSwitch(ABLabel::GuidanceScore));
    manager.SetABSwitch(ABLabel::GuidanceScore, true);
    EXPECT_EQ(store.GetInt("GuidanceScoreState", -1), 1);
}

TEST(ABManager, UnknownLabelIsLoggedAndChangesNothing) {
    MemoryPrefStore store;
    ABManager manager(store);
    std::string log;
    engine::Log::SetCapture(&log);
    EXPECT_EQ(manager.GetABState("nope"), 0.0f);
    EXPECT_FALSE(manager.GetABSwitch("nope"));
    manager.SetABSwitch("nope", true);
    manager.SetABLocal("nope", 3);
    // The capture points at the local string, so it is detached before that string goes out of
    // scope.
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("AB字典中不存在Key:nope"), std::string::npos);
    // Neither setter may create a key for a label that is not in the table.
    EXPECT_TRUE(store.Entries().empty());
}

}  // namespace
