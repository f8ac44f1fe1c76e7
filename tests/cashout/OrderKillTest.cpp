// A cash-out killed after each of its writes, then a restart on the same save: the player
// has either the old balance and no order, or the new balance and the order, never both
// or neither.
#include "OrderRig.h"
#include "foundation/KillPoints.h"
#include "foundation/SqlitePrefStore.h"

namespace {

using namespace ordertest;

TEST(OrderKill, ACashOutKilledAtAnyWriteLandsWholeOrNotAtAll) {
    testutil::TempDir dir;
    const std::filesystem::path prefs = dir.path() / "save" / "prefs.db";
    const auto prepare = [&] {
        std::filesystem::remove_all(dir.path() / "save");
        auto store = SqlitePrefStore::Open(prefs);
        ASSERT_NE(store, nullptr);
        Set(*store, PrefKeys::MoneyCount, std::string("512.5"));
    };
    // The start of the game and the cash-out, with no quit and no save beyond their own.
    const auto run = [&] {
        auto store = SqlitePrefStore::Open(prefs);
        if (!store) return false;
        OrderWorld world(*store, dir.path());
        world.Open();
        return world.Book().Add();
    };
    bool sawSpent = false, sawUnspent = false;
    const long points = testutil::ForEachKillPoint(prepare, run, [&](long killedAfter) {
        auto store = SqlitePrefStore::Open(prefs);
        ASSERT_NE(store, nullptr);
        OrderWorld world(*store, dir.path());
        world.Open();
        const int orders = world.Book().Count();
        const int cashOuts = Get(*store, PrefKeys::CashOutTimer);
        if (world.Balance() == "212.5") {
            sawSpent = true;
            EXPECT_EQ(orders, 1);
            EXPECT_EQ(cashOuts, 1);
        } else {
            sawUnspent = true;
            EXPECT_EQ(world.Balance(), "512.5");
            EXPECT_EQ(orders, 0);
            EXPECT_EQ(cashOuts, 0);
            EXPECT_NE(killedAfter, 0) << "the cash-out ran to its end without spending";
        }
        // The book it restarted with is what the next start finds too.
        world.Open();
        EXPECT_EQ(world.Book().Count(), orders);
    });
    EXPECT_GT(points, 3);
    EXPECT_TRUE(sawSpent && sawUnspent);
}

}  // namespace
