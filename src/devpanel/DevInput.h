#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace devpanel {

// What a number typed into the developer panel must be before it is stored. A value that
// would break the economy (NaN, infinities, negative balances, a zero divisor, level 0)
// is refused; the panel then shows Hint() and changes nothing.
struct NumberRule {
    double min = 0;
    double max = 0;
    bool minExcluded = false;  // a divisor: strictly above min
    bool integer = false;

    std::string Hint() const;
};

// The typed value when the whole text is a finite number within the rule.
std::optional<double> Accept(std::string_view text, const NumberRule& rule);

namespace rules {
inline constexpr NumberRule kDollars{0, 1'000'000};
inline constexpr NumberRule kAmazonPoints{0, 1'000'000};
inline constexpr NumberRule kLevel{1, 1'000'000, false, true};
inline constexpr NumberRule kBoxInterval{1, 1000, false, true};
inline constexpr NumberRule kNoThanksSeconds{0, 60};
inline constexpr NumberRule kMinimumPayout{0, 300, true};
inline constexpr NumberRule kDivisor{0, 1'000'000, true};
inline constexpr NumberRule kLastWave{0, 1'000'000};
}  // namespace rules

}  // namespace devpanel
