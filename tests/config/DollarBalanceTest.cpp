/*
 * Checks the dollar balance, which is stored as text under "MoneyCount", in two respects: which
 * credits are accepted, and how a damaged balance is salvaged at start. A refused credit returns
 * no value, leaves the text as it was and logs the key. The salvage moves an unreadable balance to
 * "MoneyCountUnreadable" and restarts at "0", after which credits work again. The salvage table
 * runs through a disk store that is closed and reopened; the other tests use memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/DollarBalance.h"
#include "engine/Log.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/SqlitePrefStore.h"
#include "foundation/StorageTestDir.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The captured log is shared by all cases of a test, and it is detached in TearDown because the
// capture points into this object.
class DollarBalanceTest : public testing::Test {
  protected:
    void SetUp() override { engine::Log::SetCapture(&log); }
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    std::string log;
};

TEST_F(DollarBalanceTest, ACreditIsAFiniteNonNegativeAmountOnAReadableBalance) {
    struct Case {
        const char* balance;
        double amount;
        const char* after;  // nullptr: refused, the stored text stays
    };
    // The ten trillion limit applies to the sum as well: 9999999999999 is still below it, but
    // adding 8 gives 10000000000007, so the credit is refused. A credit of 0 is accepted and
    // leaves "0.25" as it is.
    const Case cases[] = {
        {"100", 8, "108"},
        {"0.25", 0, "0.25"},
        {"100", std::nan(""), nullptr},
        {"100", kInf, nullptr},
        {"100", -876.55, nullptr},
        {"1e308", 1e308, nullptr},  // the sum is no number
        {"abc", 8, nullptr},
        {"NaN", 8, nullptr},
        {"Infinity", 8, nullptr},
        {"-5", 8, nullptr},
        // from ten trillion on the stored text loses the cents: the credit would vanish
        {"1e308", 8, nullptr},
        {"9999999999999", 8, nullptr},
        {"123456789012.5", 8, "123456789020.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.balance) + " + " + std::to_string(c.amount));
        MemoryPrefStore prefs;
        prefs.SetString("MoneyCount", c.balance);
        // Cleared per case, or a refusal logged earlier in the loop would fail the next accepted
        // credit.
        log.clear();
        const std::optional<double> credited = config::CreditDollars(prefs, c.amount);
        // An accepted credit must not mention the key in the log, and a refused one must, so a
        // lost credit leaves a trace.
        if (c.after) {
            ASSERT_TRUE(credited.has_value());
            EXPECT_EQ(prefs.GetString("MoneyCount"), c.after);
            EXPECT_EQ(log.find("MoneyCount"), std::string::npos) << log;
        } else {
            EXPECT_FALSE(credited.has_value());
            EXPECT_EQ(prefs.GetString("MoneyCount"), c.balance);
            EXPECT_NE(log.find("MoneyCount"), std::string::npos);
        }
    }
}

// Through a restart of the disk store: an unreadable or mistyped balance is kept, never
// replaced by the default, and every later credit lands.
TEST_F(DollarBalanceTest, AStartSalvagesAMistypedOrUnreadableBalance) {
    struct Case {
        const char* name;
        PrefStore::Value stored;
        const char* balance;     // after the start
        const char* unreadable;  // "MoneyCountUnreadable" after the start; nullptr: absent
    };
    // The float case expects "123.45", the short text of the float; widened to a double first, it
    // would read about 123.449997. Readable numbers of another type become text with no copy kept,
    // while infinity, negatives and amounts from ten trillion on are set aside with their text
    // intact.
    const Case cases[] = {
        {"text", std::string("123.45"), "123.45", nullptr},
        {"float of an old install", 123.45f, "123.45", nullptr},
        {"int", 7, "7", nullptr},
        {"letters", std::string("abc"), "0", "abc"},
        {"not a number", std::string("NaN"), "0", "NaN"},
        {"negative", std::string("-876.55"), "0", "-876.55"},
        {"float infinity", std::numeric_limits<float>::infinity(), "0", "Infinity"},
        {"beyond what the text keeps to the cent", std::string("1E+308"), "0", "1E+308"},
        {"ten trillion", std::string("10000000000000"), "0", "10000000000000"},
        {"large but counted to the cent", std::string("123456789012.5"), "123456789012.5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDir dir;
        const auto file = dir.path() / "prefs.db";
        {
            // Closed at the end of this scope, so the second opening shows what was really saved.
            auto prefs = SqlitePrefStore::Open(file);
            ASSERT_NE(prefs, nullptr);
            // Picks the setter by the held type, so mistyped balances reach the store as an int or
            // a float and not as text.
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) prefs->SetInt("MoneyCount", v);
                    if constexpr (std::is_same_v<T, float>) prefs->SetFloat("MoneyCount", v);
                    if constexpr (std::is_same_v<T, std::string>) prefs->SetString("MoneyCount", v);
                },
                c.stored);
            config::SalvageDollarBalance(*prefs);
        }
        auto prefs = SqlitePrefStore::Open(file);
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->GetString("MoneyCount", "absent"), c.balance);
        EXPECT_EQ(prefs->GetString("MoneyCountUnreadable", "absent"), c.unreadable ? c.unreadable : "absent");
        // Credits the reopened store, so a balance reset to "0" must end at 8 and a kept "123.45"
        // at 131.45.
        ASSERT_TRUE(config::CreditDollars(*prefs, 8).has_value());
        // Compared with a tolerance because sums such as 123.45 + 8 are not exact in binary.
        EXPECT_NEAR(std::stod(prefs->GetString("MoneyCount")), std::stod(c.balance) + 8, 1e-9);
    }
}

TEST_F(DollarBalanceTest, TheFirstUnreadableBalanceIsKeptForGood) {
    MemoryPrefStore prefs;
    prefs.SetString("MoneyCount", "first damage");
    config::SalvageDollarBalance(prefs);
    // A second damage after the first salvage: the balance restarts at "0" again, but the copy is
    // already taken, so this text is kept only in the log.
    prefs.SetString("MoneyCount", "second damage");
    config::SalvageDollarBalance(prefs);
    EXPECT_EQ(prefs.GetString("MoneyCountUnreadable"), "first damage");
    EXPECT_EQ(prefs.GetString("MoneyCount"), "0");
    EXPECT_NE(log.find("second damage"), std::string::npos) << log;
    // A sound balance touches nothing.
    config::CreditDollars(prefs, 5);
    // With the balance at "5" the salvage has nothing to move, so both the balance and the old
    // copy must stay.
    config::SalvageDollarBalance(prefs);
    EXPECT_EQ(prefs.GetString("MoneyCount"), "5");
    EXPECT_EQ(prefs.GetString("MoneyCountUnreadable"), "first damage");
}

}  // namespace
