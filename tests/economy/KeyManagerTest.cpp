/*
 * Tests when a board gets a key and where. The first three keys depend on the balance, the next
 * ones on a scheduled level, and with seven held none comes. GenerateKey decides, RefreshNextKey
 * moves the schedule after a key is collected, and PlaceKey turns the decision into a block index
 * or -1.
 */
#include <gtest/gtest.h>

#include "economy/CommonEvent.h"
#include "economy/CommonEventField.h"
#include "economy/KeyManager.h"
#include "engine/Random.h"
#include "foundation/MemoryPrefStore.h"

namespace {

using economy::KeyManager;

class Keys : public ::testing::Test {
  protected:
    void SetUp() override {
        events.AddEventListener(economy::CommonEventField::ShowKey, [this](const std::any&) { ++shown; });
    }

    // store and events must stay above keys, which is built from them.
    MemoryPrefStore store;
    economy::CommonEvent events;
    KeyManager keys{store, events};
    int shown = 0;
};

TEST_F(Keys, FirstThreeKeysComeWithTheBalance) {
    struct Case {
        int held;
        double money;
        bool placed;
    };
    // The threshold rises with the keys held: 299 for the first, 299.95 for the second, 299.99 for
    // the third.
    const Case cases[] = {{0, 298.99, false}, {0, 299.0, true},  {1, 299.94, false}, {1, 299.95, true},
                          {2, 299.98, false}, {2, 299.99, true}, {3, 400.0, false},  {7, 400.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held * 1000 + c.money);
        keys.SetKeyAmount(c.held);
        EXPECT_EQ(keys.GenerateKey(10, c.money), c.placed);
    }
    EXPECT_EQ(shown, 1);  // only the first key announces the key board
}

TEST_F(Keys, LaterKeysComeOnScheduledLevels) {
    keys.SetKeyAmount(3);
    keys.SetNextKeyLevel(57);
    EXPECT_FALSE(keys.GenerateKey(56, 0));
    EXPECT_TRUE(keys.GenerateKey(57, 0));

    // Collecting: the key count grows first, then the next level is scheduled.
    const std::pair<int, int> collections[] = {{57, 87}, {87, 147}, {147, 247}};
    for (const auto& [onLevel, next] : collections) {
        // The step depends on the new count: 30 levels with four keys, 60 with five, 100 with six.
        keys.SetKeyAmount(keys.KeyAmount() + 1);
        keys.RefreshNextKey(onLevel);
        EXPECT_EQ(store.GetInt("NextKeyLevelCommon", 0), next);
        EXPECT_TRUE(keys.GenerateKey(next, 0));
    }
    keys.SetKeyAmount(7);
    keys.RefreshNextKey(247);
    // With seven keys the schedule stays where it was.
    EXPECT_EQ(keys.NextKeyLevel(), 247);
    EXPECT_FALSE(keys.GenerateKey(247, 0));
    EXPECT_EQ(store.GetInt("KeyAcountCommon", 0), 7);
}

TEST_F(Keys, PlacementPicksABlockOnlyInKeyMode) {
    engine::Random random(3);
    keys.SetKeyAmount(0);
    EXPECT_EQ(keys.PlaceKey(5, 100, 6, true, random), -1);
    EXPECT_EQ(keys.PlaceKey(5, 299, 6, false, random), -1);
    EXPECT_EQ(shown, 1);  // asked whatever the mode
    bool seen[5] = {};
    for (int i = 0; i < 200; ++i) {
        // The held count is not raised, so each of the 200 calls places a key again.
        const int block = keys.PlaceKey(5, 299, 6, true, random);
        ASSERT_GE(block, 0);
        ASSERT_LE(block, 4);  // never the last block of the board
        seen[block] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
