/*
 * Checks the start-up salvage of the point count under "AmazonCount": a value that cannot be an
 * amount is copied as text to "AmazonCountUnreadable" and the count restarts at 0. The table test
 * writes a value to a disk store, salvages it, closes the store and checks what a second opening
 * finds. Another test salvages twice in memory to show which copy survives, and the last one
 * interrupts the salvage at its writes and checks that the two keys still agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/AmazonPoints.h"
#include "engine/Log.h"
#include "foundation/KillPoints.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"
#include "foundation/SqlitePrefStore.h"
#include "foundation/StorageTestDir.h"

namespace {

// Collects log output in a string for the checks. The capture holds a pointer to that string, so
// TearDown detaches it before the fixture is destroyed.
class AmazonPointsTest : public testing::Test {
  protected:
    void SetUp() override { engine::Log::SetCapture(&log); }
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    std::string log;
};

// Writes the value with the setter of its own type, so the salvage meets the stored type the case
// names. The branches need if constexpr because the lambda is compiled once per alternative, and a
// string could not be passed to SetInt.
void Store(PrefStore& prefs, const PrefStore::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) prefs.SetInt("AmazonCount", v);
            if constexpr (std::is_same_v<T, float>) prefs.SetFloat("AmazonCount", v);
            if constexpr (std::is_same_v<T, std::string>) prefs.SetString("AmazonCount", v);
        },
        value);
}

// Through a restart of the disk store: a count that is no amount is kept aside as text and
// restarts at 0, a sound one is left as it is, and every count is a float afterwards.
TEST_F(AmazonPointsTest, AStartSalvagesACountThatIsNoAmount) {
    struct Case {
        const char* name;
        PrefStore::Value stored;
        float points;            // "AmazonCount" after the start
        const char* unreadable;  // "AmazonCountUnreadable" after the start; nullptr: absent
    };
    // The upper bound is where a float stops counting by ones: 16777216 + 1 rounds back to
    // 16777216, so that value is refused while 16777215 is kept. An int or number text is a sound
    // count of the wrong type and is only converted.
    const Case cases[] = {
        {"sound", 461.5f, 461.5f, nullptr},
        {"zero", 0.0f, 0.0f, nullptr},
        {"the last whole point a float holds", 16777215.0f, 16777215.0f, nullptr},
        {"negative", -50.0f, 0.0f, "-50"},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f, "NaN"},
        {"infinity", std::numeric_limits<float>::infinity(), 0.0f, "Infinity"},
        {"huge", 3e38f, 0.0f, "3E+38"},
        {"where whole points vanish", 16777216.0f, 0.0f, "1.677722E+07"},
        {"an int", 40, 40.0f, nullptr},
        {"number text", std::string("12.5"), 12.5f, nullptr},
        {"letters", std::string("abc"), 0.0f, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        const auto file = dir.path() / "prefs.db";
        log.clear();
        {
            // The inner scope closes this store before the file is opened again, so the checks
            // below read what reached the disk.
            auto prefs = SqlitePrefStore::Open(file);
            ASSERT_NE(prefs, nullptr);
            Store(*prefs, c.stored);
            config::SalvageAmazonPoints(*prefs);
        }
        auto prefs = SqlitePrefStore::Open(file);
        ASSERT_NE(prefs, nullptr);
        // No case expects -1, so a missing count cannot pass as a salvaged 0.
        EXPECT_FLOAT_EQ(prefs->GetFloat("AmazonCount", -1.0f), c.points);
        EXPECT_EQ(prefs->GetString("AmazonCountUnreadable", "absent"),
                  c.unreadable ? c.unreadable : "absent");
        if (c.unreadable) {
            // The log must name the key that holds the copy, while a sound float must log nothing.
            // Converted ints and number text are left unchecked here.
            EXPECT_NE(log.find("AmazonCountUnreadable"), std::string::npos) << log;
        } else if (std::holds_alternative<float>(c.stored)) {
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(AmazonPointsTest, TheFirstUnreadableCountIsKeptForGood) {
    MemoryPrefStore prefs;
    prefs.SetFloat("AmazonCount", -1.0f);
    config::SalvageAmazonPoints(prefs);
    // The second damaged count is also reset to 0, but the copy already holds "-1", so "-2"
    // survives only in the log.
    prefs.SetFloat("AmazonCount", -2.0f);
    config::SalvageAmazonPoints(prefs);
    EXPECT_EQ(prefs.GetString("AmazonCountUnreadable"), "-1");
    EXPECT_FLOAT_EQ(prefs.GetFloat("AmazonCount", -1.0f), 0.0f);
    EXPECT_NE(log.find("\"-2\""), std::string::npos) << log;
}

// Kept aside and reset together: a kill between the two writes neither loses the damaged
// count nor leaves it in place without its copy.
TEST_F(AmazonPointsTest, ASalvageKilledAtAnyWriteLandsWholeOrNotAtAll) {
    testutil::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    // Deletes the file first, so each run starts from the same unsalvaged -50 with no copy beside
    // it.
    const auto prepare = [&] {
        std::filesystem::remove(file);
        auto prefs = SqlitePrefStore::Open(file);
        ASSERT_NE(prefs, nullptr);
        prefs->SetFloat("AmazonCount", -50.0f);
    };
    const auto run = [&] {
        auto prefs = SqlitePrefStore::Open(file);
        // The store may fail to open in an interrupted run; false reports that the run did not
        // complete.
        if (!prefs) return false;
        config::SalvageAmazonPoints(*prefs);
        return true;
    };
    bool sawSalvaged = false;
    testutil::ForEachKillPoint(prepare, run, [&](long) {
        auto prefs = SqlitePrefStore::Open(file);
        ASSERT_NE(prefs, nullptr);
        // The fallback of 1 is neither 0 nor -50, so a count that went missing falls into the else
        // branch and fails there.
        const float points = prefs->GetFloat("AmazonCount", 1.0f);
        if (points == 0.0f) {
            sawSalvaged = true;
            EXPECT_EQ(prefs->GetString("AmazonCountUnreadable", "absent"), "-50");
        } else {
            EXPECT_FLOAT_EQ(points, -50.0f);
            EXPECT_EQ(prefs->GetString("AmazonCountUnreadable", "absent"), "absent");
        }
    });
    // Without this the test would also pass if no salvage had ever landed.
    EXPECT_TRUE(sawSalvaged);
}

}  // namespace
