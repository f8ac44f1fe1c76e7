/*
 * Tests how a minimum payout becomes a digit count that is held both in a field and in the
 * preference store, and which of the two wins on reading.
 */
#include <gtest/gtest.h>

#include "config/PreferenceManager.h"
#include "foundation/MemoryPrefStore.h"

namespace {

TEST(PreferenceManager, CountsTheDecimalsOfTheMinimumPayout) {
    // The counts are tenfold steps up to at least 1: 0.0015 takes three to reach 1.5.
    const std::pair<double, int> cases[] = {{0.001, 3}, {0.01, 2}, {0.1, 1}, {0.5, 1}, {0.0015, 3},
                                            {1, 0},     {5, 0},    {0, 8},   {-1, 0}};
    for (const auto& [value, digits] : cases) {
        SCOPED_TRACE(value);
        MemoryPrefStore store;
        config::PreferenceManager preferences(store);
        preferences.SetDigit(value);
        EXPECT_EQ(preferences.digit, digits);
        EXPECT_EQ(store.GetInt("Digit", -1), digits);
        EXPECT_EQ(preferences.GetDigit(), digits);
    }
}

TEST(PreferenceManager, GetDigitFallsBackToTheCache) {
    MemoryPrefStore store;
    config::PreferenceManager preferences(store);
    EXPECT_EQ(preferences.GetDigit(), 0);
    preferences.digit = 2;
    EXPECT_EQ(preferences.GetDigit(), 2);
    // A stored value outranks the field.
    store.SetInt("Digit", 4);
    EXPECT_EQ(preferences.GetDigit(), 4);
}

}  // namespace
