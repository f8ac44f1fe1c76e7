/*
 * Checks the settings that the game reads through ABSwitch, where a value comes from the SDK, from
 * a local preference or from a built-in default. The fixture wires one in-memory store into the
 * manager, the preferences and the switch, so a key set by a test is seen by all three, while a
 * fake SDK supplies the remote side and records what is passed back to it. The later tests follow
 * DecideState, which settles the currency and then hands a material order to a callback, and end
 * with the balance and display helpers.
 */
#include <gtest/gtest.h>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/FakeSdkSource.h"
#include "config/PreferenceManager.h"
#include "foundation/MemoryPrefStore.h"

namespace {

using namespace config;

// Members are built in declaration order, so the store, SDK, manager and preferences must stay
// above abSwitch, which is constructed from them. GoogleTest makes a new fixture for each test, so
// no key carries over.
class ABSwitchTest : public ::testing::Test {
  protected:
    MemoryPrefStore store;
    FakeSdkSource sdk;
    ABManager manager{store};
    PreferenceManager preferences{store};
    ABSwitch abSwitch{store, sdk, manager, preferences};
};

TEST_F(ABSwitchTest, FlagsFollowTheSdkUntilSwitchedLocal) {
    // Both values are tried, so a getter that returned a constant would fail one round.
    for (bool remote : {false, true}) {
        sdk.rateOpen = sdk.funOpen = sdk.auditMode = remote;
        EXPECT_EQ(abSwitch.GuidanceScoreSwitch(), remote);
        EXPECT_EQ(abSwitch.NetGainSwitch(), remote);
        EXPECT_EQ(abSwitch.RiskAversion(), remote);
    }
}

// The local state of audit mode is inverted: 1 (the default) means off.
TEST_F(ABSwitchTest, LocalStatesDecideOnceSwitched) {
    struct Case {
        int state;
        bool rating, netGain, audit;
    };
    // For rating and net gain a nonzero state means on. Audit is off for 1 alone, so 0 and 2 both
    // turn it on.
    const Case cases[] = {{0, false, false, true}, {1, true, true, false}, {2, true, true, true}};
    // The SDK answers are the opposite of the local defaults, so the last three checks pass only
    // if the SDK is ignored.
    sdk.rateOpen = sdk.funOpen = false;
    sdk.auditMode = true;
    // A 1 in these keys selects the local side, the reverse of the ABManager flags, where 1
    // selects the provider.
    for (const char* key : {"GuidanceScoreSwitch", "NetGainSwitch", "RiskAversionSwitch"})
        store.SetInt(key, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        for (const char* key : {"GuidanceScoreState", "NetGainState", "RiskAversionState"})
            store.SetInt(key, c.state);
        EXPECT_EQ(abSwitch.GuidanceScoreSwitch(), c.rating);
        EXPECT_EQ(abSwitch.NetGainSwitch(), c.netGain);
        EXPECT_EQ(abSwitch.RiskAversion(), c.audit);
    }
    // With the state keys gone each getter acts as if its state were 1.
    for (const char* key : {"GuidanceScoreState", "NetGainState", "RiskAversionState"}) store.DeleteKey(key);
    EXPECT_TRUE(abSwitch.GuidanceScoreSwitch());
    EXPECT_TRUE(abSwitch.NetGainSwitch());
    EXPECT_FALSE(abSwitch.RiskAversion());
}

TEST_F(ABSwitchTest, NumericPropertiesUseRemoteIntsOrLocalValues) {
    // The SDK has no integers yet, so these are the remote fallbacks.
    EXPECT_EQ(abSwitch.BoxInterval(), 3);
    EXPECT_FLOAT_EQ(abSwitch.NoThankInterval(), 1);
    EXPECT_FALSE(abSwitch.BoxBarInGame());
    EXPECT_TRUE(abSwitch.BoxSwitch());

    sdk.abInts = {{"bonus_interval_level", 5}, {"nthx_s", 4}, {"box_s", 1}, {"bonus_mode_switch", 0}};
    EXPECT_EQ(abSwitch.BoxInterval(), 5);
    // The getter also leaves its result in the public field.
    EXPECT_EQ(abSwitch.boxInterval, 5);
    EXPECT_FLOAT_EQ(abSwitch.NoThankInterval(), 4);
    EXPECT_TRUE(abSwitch.BoxBarInGame());
    EXPECT_FALSE(abSwitch.BoxSwitch());

    // The SDK integers stay set, so falling back to 3, 1, false and true shows that local mode no
    // longer looks at them. "BoxSwitch" is here the mode key; the local value sits in "BoxState".
    for (const char* key : {"BoxIntervalSwitch", "NoThankIntervalSwitch", "BoxBarInGameSwitch", "BoxSwitch"})
        store.SetInt(key, 1);
    EXPECT_EQ(abSwitch.BoxInterval(), 3);
    EXPECT_FLOAT_EQ(abSwitch.NoThankInterval(), 1);
    EXPECT_FALSE(abSwitch.BoxBarInGame());
    EXPECT_TRUE(abSwitch.BoxSwitch());
    store.SetInt("BoxIntervalIndex", 4);
    store.SetFloat("NoThankIntervalValue", 2.5f);
    store.SetInt("BoxBarInGameState", 1);
    store.SetInt("BoxState", 0);
    EXPECT_EQ(abSwitch.BoxInterval(), 4);
    EXPECT_FLOAT_EQ(abSwitch.NoThankInterval(), 2.5f);
    EXPECT_TRUE(abSwitch.BoxBarInGame());
    EXPECT_FALSE(abSwitch.BoxSwitch());
}

TEST_F(ABSwitchTest, ReelFullADCountsReads) {
    struct Case {
        int noFull, full;
        std::vector<bool> reads;
    };
    // The first noFull reads give false, the next gives true, and after that full reads of false
    // separate one true from the next. With 3 and 1, reads 4, 6 and 8 are true; with 0 and 2,
    // reads 1 and 4. A full of 0 gives no true at all.
    const Case cases[] = {
        {3, 1, {false, false, false, true, false, true, false, true}},
        {3, 0, {false, false, false, false, false, false}},
        {0, 2, {true, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noFull * 10 + c.full);
        // The read count lives in the store, so it must be wiped or the next case would start in
        // mid-sequence.
        store.DeleteAll();
        sdk.abInts = {{"level_nofull", c.noFull}, {"level_full", c.full}};
        std::vector<bool> got;
        for (size_t i = 0; i < c.reads.size(); ++i) got.push_back(abSwitch.ReelFullAD());
        EXPECT_EQ(got, c.reads);
        // Reads that return true are counted as well as those that return false.
        EXPECT_EQ(store.GetInt("ReelFullAD", 0), static_cast<int>(c.reads.size()));
    }
}

// The country is VN, yet the currency stays in dollars: the MultiCurrency provider value is 2, and
// choosing by country needs 1. The digit of 0.001 shows up as three optional decimals.
TEST_F(ABSwitchTest, FreshInstallStaysOnDollarsAfterDecideState) {
    sdk.country = "VN";
    preferences.SetDigit(0.001);
    // Starts at -1 so that the final 0 proves the callback ran.
    int materials = -1;
    abSwitch.applyMoneyMaterials = [&](int order) { materials = order; };
    abSwitch.DecideState();
    EXPECT_EQ(abSwitch.CurrencySymbol(), "$");
    EXPECT_EQ(abSwitch.ExchangeRate(), 1);
    EXPECT_EQ(abSwitch.RetainString(), "0.###");
    EXPECT_EQ(abSwitch.Order(), 0);
    EXPECT_EQ(store.GetInt("GainState", 0), 1);
    EXPECT_EQ(sdk.appSymbol, "$");
    EXPECT_EQ(materials, 0);
}

TEST_F(ABSwitchTest, ForcedCurrencyAppliesItsRowOnce) {
    store.SetInt("Digit", 3);
    int materialCalls = 0;
    abSwitch.applyMoneyMaterials = [&](int) { ++materialCalls; };
    // An id passed in picks the currency row directly, without the country setting. The row also
    // replaces the stored 3 digits with 0, which leaves the format as "0." with no decimals.
    abSwitch.DecideState("VN");
    EXPECT_EQ(abSwitch.CurrencySymbol(), "₫");
    EXPECT_EQ(abSwitch.ExchangeRate(), 23000);
    EXPECT_EQ(abSwitch.KeepDigit(), 0);
    EXPECT_EQ(abSwitch.RetainString(), "0.");
    EXPECT_EQ(abSwitch.Order(), 5);
    EXPECT_EQ(store.GetInt("GainState", 0), 1);
    EXPECT_EQ(sdk.appSymbol, "₫");
    EXPECT_FLOAT_EQ(sdk.appRate, 23000);
    EXPECT_EQ(sdk.appDecimals, 0);

    manager.SetABSwitch(ABLabel::MultiCurrency, false);  // local 1: choose by country
    sdk.country = "TH";
    abSwitch.DecideState();
    EXPECT_EQ(abSwitch.CurrencySymbol(), "₫");
    EXPECT_EQ(store.GetString("StateID", ""), "TH");  // noted, but the currency is already applied
    // The second DecideState does not report a currency to the SDK again, but it does run the
    // materials callback again, hence 1 and 2.
    EXPECT_EQ(sdk.currencyCalls, 1);
    EXPECT_EQ(materialCalls, 2);
}

TEST_F(ABSwitchTest, CountryChoiceNeedsMultiCurrencyExactlyOne) {
    store.SetInt("Digit", 3);
    sdk.country = "TH";
    // Switching to local with no stored value yields the local default of 1, the one value that
    // lets the country decide.
    manager.SetABSwitch(ABLabel::MultiCurrency, false);
    abSwitch.DecideState();
    EXPECT_EQ(abSwitch.CurrencySymbol(), "฿");
    EXPECT_EQ(abSwitch.ExchangeRate(), 30);
    EXPECT_EQ(abSwitch.RetainString(), "0.##");
    EXPECT_EQ(abSwitch.Order(), 4);
}

TEST_F(ABSwitchTest, UnknownCountryOrIdLeavesTheCurrency) {
    store.SetInt("Digit", 3);
    manager.SetABSwitch(ABLabel::MultiCurrency, false);
    sdk.country = "FR";
    abSwitch.DecideState();
    // The fallback is "US", so an absent key passes too; what is ruled out is that "FR" was noted.
    EXPECT_EQ(store.GetString("StateID", "US"), "US");
    EXPECT_EQ(abSwitch.CurrencySymbol(), "$");
    abSwitch.DecideState("XX");
    EXPECT_EQ(abSwitch.CurrencySymbol(), "$");
    EXPECT_EQ(abSwitch.ExchangeRate(), 1);
    EXPECT_EQ(store.GetInt("GainState", 0), 1);
}

TEST_F(ABSwitchTest, MoneyCountIsTheBalanceInLocalCurrency) {
    store.SetString("MoneyCount", "1.5");
    store.SetInt("ExchangeRate", 14000);
    // 1.5 dollars at a rate of 14000 make 21000.
    EXPECT_DOUBLE_EQ(abSwitch.MoneyCount(), 21000);
    for (const char* broken : {"NaN", "Infinity"}) {
        store.SetString("MoneyCount", broken);
        EXPECT_DOUBLE_EQ(abSwitch.MoneyCount(), 0) << broken;
    }
    store.SetString("MoneyCount", "garbage");
    EXPECT_DOUBLE_EQ(abSwitch.MoneyCount(), 0);
    EXPECT_EQ(store.GetString("MoneyCount", ""), "garbage");  // never overwritten by a read
}

TEST_F(ABSwitchTest, DisplayHelpers) {
    // One "#" per digit; zero and negative counts give an empty string.
    EXPECT_EQ(abSwitch.DefaultKeepString(3), "###");
    EXPECT_EQ(abSwitch.DefaultKeepString(0), "");
    EXPECT_EQ(abSwitch.DefaultKeepString(-2), "");
    sdk.notch = 75;
    // Half of the notch: 75 / 2 = 37.5.
    EXPECT_FLOAT_EQ(abSwitch.BangScreen(), 37.5f);
}

}  // namespace
