/*
 * Sets up the reward holder, picks the settlement multiplier's index and keeps a few values in the
 * preference store. The constructor stores references to the services it is given, so they must
 * outlive this object. For the stored values, a getter reads the store again and refreshes its
 * member, while a setter writes both.
 */
#include "economy/Data.h"

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/PreferenceManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/PrefKeys.h"

namespace economy {

Data* Data::Instance = nullptr;

Data::Data(PrefStore& store, engine::Random& random, config::ABManager& abManager,
           config::PreferenceManager& preferenceManager, config::ABSwitch& abSwitch,
           std::function<int()> levelIndex, const EconomyLimits& limits)
    : aBManager(abManager),
      preferenceManager(preferenceManager),
      amazonLimit(limits.amazonLimit),
      usdLimit(limits.usdLimit),
      debrisLimit(limits.debrisLimit),
      store_(store),
      random_(random),
      abSwitch_(abSwitch),
      levelIndex_(std::move(levelIndex)) {}

void Data::Start() {
    InitDebris();
    preferenceManager.SetDigit(aBManager.GetABState(config::ABLabel::GuidanceScore));
    engine::Log::Info("Digit: " + std::to_string(preferenceManager.digit));
}

int Data::MutiIndex() {
    switch (levelIndex_()) {
        case 1:
            return 8;
        case 2:
            return 5;
        case 3:
            return 7;
        default:
            break;
    }
    // The weights add up to 33, and indexes 0, 7 and 8 can't be drawn because their weight is 0. A
    // draw of 12 gives index 3, where the running sum first passes it at 13.
    static const std::vector<int> kWeights = {0, 2, 5, 6, 8, 7, 5, 0, 0};
    return ReturnWeight(kWeights);
}

int Data::ReturnWeight(const std::vector<int>& _nums) {
    int total = 0;
    for (int w : _nums) total += w;
    // An empty or all-zero list skips the draw, since the range would be empty, and ends at the
    // final return of 0.
    const int r = total > 0 ? random_.Range(0, total) : 0;
    int running = 0;
    for (size_t i = 0; i < _nums.size(); ++i) {
        running += _nums[i];
        if (running > r) return static_cast<int>(i);
    }
    return 0;
}

long long Data::UsdLimit() {
    return abSwitch_.ExchangeRate() * usdLimitR;
}

int Data::Ran() {
    _ran = Get(store_, PrefKeys::Ran, _ran);
    return _ran;
}

void Data::SetRan(int value) {
    _ran = value;
    Set(store_, PrefKeys::Ran, value);
}

std::string Data::Digits() {
    digits = Get(store_, PrefKeys::DigitMoney6);
    return digits;
}

void Data::SetDigits(const std::string& value) {
    digits = value;
    Set(store_, PrefKeys::DigitMoney6, value);
}

std::string Data::DigitsV() {
    digitsV = Get(store_, PrefKeys::DigitMoney0);
    return digitsV;
}

void Data::SetDigitsV(const std::string& value) {
    digitsV = value;
    Set(store_, PrefKeys::DigitMoney0, value);
}

}  // namespace economy
