// A revealed box credited on a real store, killed after each of its writes, then read back
// as a restart would: the box has paid in full and is no longer pending, or has paid
// nothing and is still pending.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/FakeSdkSource.h"
#include "config/PreferenceManager.h"
#include "economy/Data.h"
#include "engine/Random.h"
#include "foundation/KillPoints.h"
#include "foundation/PrefKeys.h"
#include "foundation/SqlitePrefStore.h"
#include "settlement/BoxCredit.h"

namespace {

namespace fs = std::filesystem;

TEST(BoxCreditKill, ABoxKilledAtAnyWriteLandsWholeOrNotAtAll) {
    // The process id keeps parallel runs of this test out of each other's store.
    const fs::path dir = fs::temp_directory_path() / ("bp_box_kill_" + std::to_string(::getpid()));
    const fs::path file = dir / "prefs.db";
    // Chosen so that a paid box is easy to tell: money goes from 10 to 11.5, amazon from 2 to 9,
    // and fragment LV 3 from 0 to 1.
    const game::BoxInfo box{1.5,
                            7,
                            game::BlockPropType::Amazon,
                            game::BlockPropType::Money,
                            game::BlockPropType::Debris,
                            game::DebrisType::None,
                            0,
                            game::DebrisType::None,
                            0,
                            game::DebrisType::LV,
                            3};
    // Puts the store back to the same pending state, BoxEnter 1, so that kills can be compared.
    // The handle closes at the end of the lambda, before the file is opened again.
    const auto prepare = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto store = SqlitePrefStore::Open(file);
        ASSERT_NE(store, nullptr);
        Set(*store, PrefKeys::MoneyCount, std::string("10"));
        Set(*store, PrefKeys::AmazonCount, 2.0f);
        Set(*store, PrefKeys::BoxEnter, 1);
    };
    // Builds everything anew from the file, as a start does, with a fixed random seed. The result
    // says whether the box was credited.
    const auto run = [&] {
        auto store = SqlitePrefStore::Open(file);
        if (!store) return false;
        FakeSdkSource sdk;
        config::ABManager ab(*store);
        config::PreferenceManager preferences(*store);
        config::ABSwitch switches(*store, sdk, ab, preferences);
        engine::Random random(1);
        economy::Data data(
            *store, random, ab, preferences, switches, [] { return 3; },
            economy::EconomyLimits{1000, 300, 24});
        data.InitDebris();
        return settlement::CreditBoxRecord(*store, data, box, true, false, "0.###").credited;
    };
    // Both outcomes have to turn up; otherwise a credit that never pays, or kills that never hit
    // early, could pass.
    bool sawPaid = false, sawPending = false;
    const long points = testutil::ForEachKillPoint(prepare, run, [&](long killedAfter) {
        auto store = SqlitePrefStore::Open(file);
        ASSERT_NE(store, nullptr);
        const std::string money = Get(*store, PrefKeys::MoneyCount);
        // Money alone picks the branch; the other three values must then agree with it, so a
        // half-written box fails in either.
        if (money == "11.5") {
            sawPaid = true;
            EXPECT_FLOAT_EQ(Get(*store, PrefKeys::AmazonCount), 9.0f);
            EXPECT_EQ(Get(*store, PrefKeys::DebrisType("LV", 3)), 1);
            EXPECT_EQ(Get(*store, PrefKeys::BoxEnter), 0);
        } else {
            sawPending = true;
            EXPECT_EQ(money, "10");
            EXPECT_FLOAT_EQ(Get(*store, PrefKeys::AmazonCount), 2.0f);
            EXPECT_EQ(Get(*store, PrefKeys::DebrisType("LV", 3)), 0);
            EXPECT_EQ(Get(*store, PrefKeys::BoxEnter), 1) << "a restart must offer the box again";
            // Zero stands for a run that wasn't killed, which has to end up paid.
            EXPECT_NE(killedAfter, 0) << "the credit ran to its end without paying";
        }
    });
    EXPECT_GT(points, 3) << "every write of the box was a kill point";
    EXPECT_TRUE(sawPaid && sawPending);
    fs::remove_all(dir);
}

}  // namespace
