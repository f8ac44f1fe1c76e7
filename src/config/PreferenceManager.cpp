/*
 * Derives a number of decimals from the smallest payout and stores it; GetDigit reads it back,
 * with the field as fallback when the key is absent.
 */
#include "config/PreferenceManager.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "foundation/PrefKeys.h"

namespace config {

void PreferenceManager::SetDigit(double value) {
    digit = 0;
    // Keeps rounding in the repeated multiplication from leaving a product just under 1, which
    // would add a digit: 0.01 goes to about 0.1, then just over 1, giving 2.
    value += 1e-8;
    // A non-positive amount would never reach 1; it has no decimals to count.
    if (!(value > 0) || !std::isfinite(value)) {
        engine::Log::Error("位数设置：invalid minimum payout " + std::to_string(value) + ", using 0");
        // Ends the loop below at once, so the digit stays 0.
        value = 1;
    }
    while (value < 1) {
        value *= 10;
        ++digit;
    }
    Set(store_, PrefKeys::Digit, digit);
    engine::Log::Debug("位数设置：" + std::to_string(Get(store_, PrefKeys::Digit, digit)));
}

int PreferenceManager::GetDigit() {
    digit = Get(store_, PrefKeys::Digit, digit);
    engine::Log::Debug("位数获取：" + std::to_string(digit));
    return digit;
}

}  // namespace config
