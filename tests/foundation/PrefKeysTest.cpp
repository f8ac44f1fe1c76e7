#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"

namespace {

// Names that two registry rows may share because they are one key seen two ways.
const std::set<std::string> kSharedOnPurpose = {
    "GuidanceScoreState",  // A/B flag of the minimum payout and the rating switch's local state
    "MoneyCount",          // the text balance and the float of old installs
};

TEST(PrefKeys, NoTwoRegistryEntriesShareANameUnlessTheyAreOneKey) {
    std::map<std::string, int> seen;
    for (const auto& row : PrefKeys::All()) ++seen[row.name];
    for (const auto& [name, count] : seen) {
        if (kSharedOnPurpose.count(name)) {
            EXPECT_EQ(count, 2) << name;
        } else {
            EXPECT_EQ(count, 1) << name << " is registered " << count << " times";
        }
    }
}

TEST(PrefKeys, ActivationConditionKeysCollideWithNoFamily) {
    // Family keys are built at run time; make sure no family prefix can produce the two
    // names chosen for the activation-condition entry.
    for (const std::string& name :
         {PrefKeys::AbActivateCondition.flag.name, PrefKeys::AbActivateCondition.local.name}) {
        for (const char* prefix : {"DebrisType", "RiskAversionDebrisType", "Daily_Count_", "AdFilter_"}) {
            EXPECT_NE(name.rfind(prefix, 0), 0u) << name;
        }
        EXPECT_EQ(name.find("Common"), std::string::npos) << name;
    }
}

TEST(PrefKeys, FamiliesComposeTheirNames) {
    struct Case {
        std::string built, expected;
    };
    const Case cases[] = {
        {PrefKeys::DebrisType("iPhone", 7).name, "DebrisTypeiPhone7"},
        {PrefKeys::DebrisTypeTimer("Switch").name, "DebrisTypeTimerSwitch"},
        {PrefKeys::RiskAversionDebrisType("LV").name, "RiskAversionDebrisTypeLV"},
        {PrefKeys::DailyCount("reward_1").name, "Daily_Count_reward_1"},
        {PrefKeys::AdFilterCount("full_2").name, "AdFilter_Count__full_2"},
        {PrefKeys::AdFilterFirst("full_2").name, "AdFilter_First__full_2"},
        {PrefKeys::AdFilterTime("fl_all").name, "AdFilter_Time__fl_all"},
        {PrefKeys::Common("KeyAcount").name, PrefKeys::KeyAcountCommon.name},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
    EXPECT_EQ(PrefKeys::AdFilterCount("x").def, -1);
    EXPECT_EQ(PrefKeys::AdFilterTime("x").def, "0");
}

TEST(PrefKeys, FreshStoreGivesEveryReaderItsDefault) {
    MemoryPrefStore store;
    EXPECT_EQ(Get(store, PrefKeys::LevelIndex), 1);
    EXPECT_EQ(Get(store, PrefKeys::Reels), 1);
    EXPECT_EQ(Get(store, PrefKeys::DiamondProgress), -1);
    EXPECT_EQ(Get(store, PrefKeys::MoneyCount), "0");
    EXPECT_EQ(Get(store, PrefKeys::RetainString), "0.###");
    EXPECT_FLOAT_EQ(Get(store, PrefKeys::NoThankIntervalValue), 1.0f);
    EXPECT_FLOAT_EQ(Get(store, PrefKeys::AbGuidanceScore.local), 0.001f);
    EXPECT_FALSE(Has(store, PrefKeys::OrderInit));
    EXPECT_FALSE(Has(store, PrefKeys::BreathingBtnShare));
}

TEST(PrefKeys, ACounterAtTheIntMaximumStaysThere) {
    MemoryPrefStore store;
    const std::pair<int, int> cases[] = {
        {0, 1}, {41, 42}, {2147483646, 2147483647}, {2147483647, 2147483647}};
    for (const auto& [before, after] : cases) {
        Set(store, PrefKeys::Reels, before);
        CountUp(store, PrefKeys::Reels);
        EXPECT_EQ(Get(store, PrefKeys::Reels), after) << before;
    }
}

TEST(PrefKeys, TypedAccessWritesAndReadsThroughTheStore) {
    MemoryPrefStore store;
    Set(store, PrefKeys::MoneyCount, "12.5");
    Set(store, PrefKeys::AmazonCount, 3.25f);
    Set(store, PrefKeys::TipCount, 4);
    Mark(store, PrefKeys::InitOpenAds);
    EXPECT_EQ(store.GetString("MoneyCount"), "12.5");
    EXPECT_FLOAT_EQ(Get(store, PrefKeys::AmazonCount), 3.25f);
    EXPECT_EQ(Get(store, PrefKeys::TipCount), 4);
    EXPECT_EQ(Get(store, PrefKeys::BoxBarInGameState, 1), 1);  // caller's own default wins
    EXPECT_TRUE(Has(store, PrefKeys::InitOpenAds));
    // The migration reads the text balance as a float and must get its default.
    EXPECT_FLOAT_EQ(Get(store, PrefKeys::MoneyCountOld), 0.0f);
    // Writing the shared flag through either name changes both.
    Set(store, PrefKeys::AbGuidanceScore.flag, 0);
    EXPECT_EQ(Get(store, PrefKeys::GuidanceScoreState), 0);
}

}  // namespace
