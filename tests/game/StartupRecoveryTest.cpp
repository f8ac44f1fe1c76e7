#include <gtest/gtest.h>

#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"
#include "game/StartupRecovery.h"

namespace {

struct CarryOverCase {
    const char* name;
    int intoSettlement;
    int savedLevel;
    bool netGain;
    float billBasic;
    float billMult;
    int expectedLevel;
    const char* expectedMoney;
};

class CarryOverTest : public ::testing::TestWithParam<CarryOverCase> {};

TEST_P(CarryOverTest, RestartCompletesThePendingSettlement) {
    const CarryOverCase& c = GetParam();
    MemoryPrefStore prefs;
    prefs.SetInt("IntoSettlement", c.intoSettlement);
    prefs.SetInt("LevelIndex", c.savedLevel);
    prefs.SetString("MoneyCount", "2.25");
    prefs.SetFloat("BillBasic", c.billBasic);
    prefs.SetFloat("BillMult", c.billMult);

    game::RecoverSettlement(prefs, 1, c.netGain);

    EXPECT_EQ(prefs.GetInt("LevelIndex", -1), c.expectedLevel);
    EXPECT_EQ(prefs.GetInt("IntoSettlement", -1), 0);
    EXPECT_EQ(prefs.GetString("MoneyCount", ""), c.expectedMoney);
}

INSTANTIATE_TEST_SUITE_P(
    Restart, CarryOverTest,
    ::testing::Values(CarryOverCase{"OpenAtLevel3IsReplayed", 1, 3, true, 0.5f, 3.0f, 3, "2.25"},
                      CarryOverCase{"OpenAtLevel7Credits", 1, 7, true, 0.5f, 3.0f, 8, "3.75"},
                      CarryOverCase{"OpenAtLevel7WithoutMoneyMode", 1, 7, false, 0.5f, 3.0f, 8, "2.25"},
                      CarryOverCase{"TakenAtLevel2Advances", 2, 2, true, 0.5f, 3.0f, 3, "2.25"},
                      CarryOverCase{"NothingPending", 0, 5, true, 0.5f, 3.0f, 5, "2.25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarryOver, MissingLevelKeyUsesTheHubsLevel) {
    MemoryPrefStore prefs;
    prefs.SetInt("IntoSettlement", 2);
    game::RecoverSettlement(prefs, 1, false);
    EXPECT_EQ(prefs.GetInt("LevelIndex", -1), 2);
}

TEST(CarryOver, UnreadableBalanceIsNotOverwritten) {
    MemoryPrefStore prefs;
    prefs.SetInt("IntoSettlement", 1);
    prefs.SetInt("LevelIndex", 9);
    prefs.SetString("MoneyCount", "garbage");
    prefs.SetFloat("BillBasic", 1.0f);
    prefs.SetFloat("BillMult", 2.0f);
    game::RecoverSettlement(prefs, 1, true);
    EXPECT_EQ(prefs.GetString("MoneyCount", ""), "garbage");
    EXPECT_EQ(prefs.GetInt("LevelIndex", -1), 10);
}

struct MigrationCase {
    const char* name;
    bool floatStored;
    float oldFloat;
    const char* oldText;  // used when no float is stored; null = key absent
    const char* expected;
};

class MigrationTest : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(MigrationTest, BalanceBecomesTextOnce) {
    const MigrationCase& c = GetParam();
    MemoryPrefStore prefs;
    if (c.floatStored) {
        prefs.SetFloat("MoneyCount", c.oldFloat);
    } else if (c.oldText) {
        prefs.SetString("MoneyCount", c.oldText);
    }

    game::MigrateOldBalance(prefs);
    EXPECT_EQ(prefs.GetString("MoneyCount", "absent"), c.expected);
    EXPECT_EQ(prefs.GetInt("MoneyChange", 0), 1);

    // A second start must not add the old value again.
    prefs.SetString("MoneyCount", "7");
    game::MigrateOldBalance(prefs);
    EXPECT_EQ(prefs.GetString("MoneyCount", ""), "7");
}

INSTANTIATE_TEST_SUITE_P(Balances, MigrationTest,
                         ::testing::Values(MigrationCase{"OldFloat", true, 2.5f, nullptr, "2.5"},
                                           MigrationCase{"FloatKeepsItsShortText", true, 0.1f, nullptr,
                                                         "0.1"},
                                           MigrationCase{"TextUnchanged", false, 0, "12.345", "12.345"},
                                           MigrationCase{"FreshInstall", false, 0, nullptr, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
