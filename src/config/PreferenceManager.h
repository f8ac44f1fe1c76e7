#pragma once

class PrefStore;

namespace config {

// Keeps "Digit", the decimals of the smallest dollar payout, from which every currency's
// shown decimals are derived.
class PreferenceManager {
  public:
    explicit PreferenceManager(PrefStore& store) : store_(store) {}

    // Counts the decimals of value (0.001 gives 3, 1 or more gives 0) and stores them.
    void SetDigit(double value);
    int GetDigit();

    int digit = 0;

  private:
    PrefStore& store_;
};

}  // namespace config
