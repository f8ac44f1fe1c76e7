/*
 * Checks two repairs of the saved preferences: finishing a settlement that was still pending when
 * the game stopped, and turning an old float balance into text. The tables run on a
 * MemoryPrefStore and compare outcomes. The kill-point tests use a database file that is reopened
 * for each step, so only what was really stored counts, and a full run after an interrupted one
 * must give the result of a single run. Each repair leaves its own mark of completion:
 * IntoSettlement returns to 0, MoneyChange becomes 1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/KillPoints.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"
#include "foundation/StorageTestDir.h"
#include "game/StartupRecovery.h"

namespace {

// In intoSettlement, 0 means nothing is pending, 1 that the settlement was open and 2 that its
// reward was already taken. Only 1 can therefore still add money.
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

    // The 1 is the hub's level, which matters only when LevelIndex is missing; here the key is
    // always set.
    game::RecoverSettlement(prefs, 1, c.netGain);

    EXPECT_EQ(prefs.GetInt("LevelIndex", -1), c.expectedLevel);
    // The default of -1 makes a missing key fail, where a default of 0 would hide it.
    EXPECT_EQ(prefs.GetInt("IntoSettlement", -1), 0);
    EXPECT_EQ(prefs.GetString("MoneyCount", ""), c.expectedMoney);
}

// At level 7 the payout is 0.5 * 3.0 = 1.5, so 2.25 becomes 3.75 and the level moves to 8. Without
// netGain the level still moves but the balance stays. An open settlement at level 3 changes
// neither, and a taken one only moves the level.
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
    // LevelIndex was never stored, so the level passed in, 1, is advanced to 2.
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
    // The payout of 1 * 2 is dropped, because storing a sum would replace text that cannot be
    // read. The level still advances, so the settlement does not stay pending.
    EXPECT_EQ(prefs.GetString("MoneyCount", ""), "garbage");
    EXPECT_EQ(prefs.GetInt("LevelIndex", -1), 10);
}

// Damaged payout values are refused, not credited.
TEST(CarryOver, ADamagedPayoutIsNotCredited) {
    // Each row is a basic amount and its multiplier. In the last one the amount is fine but the
    // product is -8, which would take money away if it were added.
    const float damaged[][2] = {{std::numeric_limits<float>::infinity(), 1.0f},
                                {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                                {-876.55f, 1.0f},
                                {8.0f, -1.0f}};
    for (const auto& bill : damaged) {
        SCOPED_TRACE(std::to_string(bill[0]) + " x " + std::to_string(bill[1]));
        MemoryPrefStore prefs;
        prefs.SetInt("IntoSettlement", 1);
        prefs.SetInt("LevelIndex", 9);
        prefs.SetString("MoneyCount", "100");
        prefs.SetFloat("BillBasic", bill[0]);
        prefs.SetFloat("BillMult", bill[1]);
        game::RecoverSettlement(prefs, 1, true);
        EXPECT_EQ(prefs.GetString("MoneyCount", ""), "100");
        EXPECT_EQ(prefs.GetInt("LevelIndex", -1), 10);
    }
}

// Killed at any write of the restart's recovery, the next start still credits the level
// exactly once, with its own amount.
TEST(CarryOver, AKilledRecoveryCreditsTheLevelOnce) {
    testutil::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    for (const int pending : {1, 2}) {
        SCOPED_TRACE("IntoSettlement " + std::to_string(pending));
        // An open settlement pays 8 * 3 = 24 on top of 100; a taken one pays nothing more. A
        // double credit would show as 148.
        const std::string expected = pending == 1 ? "124" : "100";
        const auto prepare = [&] {
            // The directory is emptied so that every kill point starts from the same stored state,
            // without traces of the run before.
            std::filesystem::remove_all(dir.path());
            std::filesystem::create_directories(dir.path());
            auto prefs = SqlitePrefStore::Open(file);
            // ASSERT returns from this lambda only, not from the test, and it compiles here
            // because the lambda returns nothing.
            ASSERT_NE(prefs, nullptr);
            prefs->SetInt("IntoSettlement", pending);
            prefs->SetInt("LevelIndex", 10);
            prefs->SetString("MoneyCount", "100");
            prefs->SetFloat("BillBasic", 8.0f);
            prefs->SetFloat("BillMult", 3.0f);
        };
        // Opens the file anew on each call, so a second run knows only what the first one stored.
        // It reports a failed open through its result, which the check below asserts.
        const auto recover = [&] {
            auto prefs = SqlitePrefStore::Open(file);
            if (!prefs) return false;
            game::RecoverSettlement(*prefs, 1, true);
            return true;
        };
        const long points = testutil::ForEachKillPoint(prepare, recover, [&](long) {
            ASSERT_TRUE(recover());  // the next start
            auto prefs = SqlitePrefStore::Open(file);
            ASSERT_NE(prefs, nullptr);
            // A recovery that advanced the level both before and after the kill would leave 12.
            EXPECT_EQ(prefs->GetInt("LevelIndex", -1), 11);
            EXPECT_EQ(prefs->GetInt("IntoSettlement", -1), 0);
            EXPECT_EQ(prefs->GetString("MoneyCount", ""), expected);
        });
        // With no kill points the checks above would not have run at all, and the test would pass
        // without proving anything.
        EXPECT_GT(points, 0);
    }
}

// The old float and the old text are stored under the same key, MoneyCount; expected is the text
// found there after one migration.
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
    // The default tells a key that was never written from the "0" that a fresh install must get.
    EXPECT_EQ(prefs.GetString("MoneyCount", "absent"), c.expected);
    EXPECT_EQ(prefs.GetInt("MoneyChange", 0), 1);

    // A second start must not add the old value again.
    prefs.SetString("MoneyCount", "7");
    // MoneyChange is already 1, so this call must leave the 7 alone. In the OldFloat case another
    // carry-over would give 9.5.
    game::MigrateOldBalance(prefs);
    EXPECT_EQ(prefs.GetString("MoneyCount", ""), "7");
}

// Killed between carrying the old balance over and marking it carried, a restart would
// carry it twice.
TEST(Migration, AKilledMigrationCarriesTheOldBalanceOnce) {
    testutil::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    const auto migrate = [&] {
        auto prefs = SqlitePrefStore::Open(file);
        if (!prefs) return false;
        game::MigrateOldBalance(*prefs);
        return true;
    };
    testutil::ForEachKillPoint(
        [&] {
            std::filesystem::remove_all(dir.path());
            std::filesystem::create_directories(dir.path());
            auto prefs = SqlitePrefStore::Open(file);
            ASSERT_NE(prefs, nullptr);
            prefs->SetFloat("MoneyCount", 2.5f);
        },
        migrate,
        [&](long) {
            ASSERT_TRUE(migrate());
            auto prefs = SqlitePrefStore::Open(file);
            ASSERT_NE(prefs, nullptr);
            // Carried twice, the balance would read 5.
            EXPECT_EQ(prefs->GetString("MoneyCount", ""), "2.5");
            EXPECT_EQ(prefs->GetInt("MoneyChange", 0), 1);
        });
}

// 0.1f is slightly more than 0.1 once widened to double, so its text must be the short form and
// not the long run of digits.
INSTANTIATE_TEST_SUITE_P(Balances, MigrationTest,
                         ::testing::Values(MigrationCase{"OldFloat", true, 2.5f, nullptr, "2.5"},
                                           MigrationCase{"FloatKeepsItsShortText", true, 0.1f, nullptr,
                                                         "0.1"},
                                           MigrationCase{"TextUnchanged", false, 0, "12.345", "12.345"},
                                           MigrationCase{"FreshInstall", false, 0, nullptr, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
