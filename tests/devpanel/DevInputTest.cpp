/*
 * Runs typed text through the number rules of the developer inputs and compares the optional
 * result with the expected number. Text that is malformed, not finite or outside its rule must
 * yield no value, and the hint shown for a refusal must state the same bounds.
 */
#include <gtest/gtest.h>

#include "devpanel/DevInput.h"

namespace {

using namespace devpanel;

// The rows sit on the edges of the rules: kLevel takes 1000000 and refuses 1000001, while kDivisor
// refuses 0 but takes 0.5, so its lower bound is exclusive.
TEST(DevInputTest, OnlyFiniteNumbersInsideTheRuleAreAccepted) {
    const struct {
        const char* text;
        NumberRule rule;
        std::optional<double> accepted;
    } cases[] = {
        {"12.5", rules::kDollars, 12.5},
        {"0", rules::kDollars, 0.0},
        {" 7 ", rules::kDollars, 7.0},
        {"NaN", rules::kDollars, std::nullopt},
        {"Infinity", rules::kDollars, std::nullopt},
        {"-Infinity", rules::kAmazonPoints, std::nullopt},
        {"-0.01", rules::kDollars, std::nullopt},
        {"1e300", rules::kDollars, std::nullopt},
        {"12abc", rules::kDollars, std::nullopt},
        {"", rules::kDollars, std::nullopt},
        {"0", rules::kDivisor, std::nullopt},
        {"0.5", rules::kDivisor, 0.5},
        {"0", rules::kMinimumPayout, std::nullopt},
        {"0.001", rules::kMinimumPayout, 0.001},
        {"1", rules::kLevel, 1.0},
        {"0", rules::kLevel, std::nullopt},
        {"2.5", rules::kLevel, std::nullopt},
        {"1000000", rules::kLevel, 1000000.0},
        {"1000001", rules::kLevel, std::nullopt},
        {"0", rules::kBoxInterval, std::nullopt},
        {"60", rules::kNoThanksSeconds, 60.0},
        {"61", rules::kNoThanksSeconds, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Accept(c.text, c.rule), c.accepted) << '"' << c.text << '"';
}

TEST(DevInputTest, TheHintNamesTheRange) {
    EXPECT_EQ(rules::kLevel.Hint(), "无效输入：请输入1 到 1000000 的整数");
    EXPECT_EQ(rules::kDivisor.Hint(), "无效输入：请输入大于 0 且不超过 1000000 的数字");
}

}  // namespace
