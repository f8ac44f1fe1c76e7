#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "economy/DebrisType.h"
#include "economy/EconomyLimits.h"

class PrefStore;
namespace engine {
class Random;
}
namespace config {
class ABManager;
class ABSwitch;
class PreferenceManager;
}  // namespace config

namespace economy {

// The reward holder: how much a won level or a treasure box pays, the settlement
// multiplier, the rounding of dollar amounts and the prize fragments. No formula credits
// a balance; callers do, so two calls in a row compute from the same balance.
class Data {
  public:
    static Data* Instance;

    // levelIndex reads the hub's current level number.
    Data(PrefStore& store, engine::Random& random, config::ABManager& abManager,
         config::PreferenceManager& preferenceManager, config::ABSwitch& abSwitch,
         std::function<int()> levelIndex, const EconomyLimits& limits);

    // Start-up: loads the owned fragments and derives "Digit" from the minimum payout.
    void Start();

    // Payouts.
    double OutputDollars();
    float OutputAmazon();
    // _addExtra: what earlier boxes of the same batch already promise.
    double OutputBoxDollars(double _addExtra);
    float OutputBoxAmazon(float _addExtra);
    // Index 0-8 into the settlement's multiplier strip.
    int MutiIndex();
    // First index whose running weight sum exceeds a uniform draw in [0, total).
    int ReturnWeight(const std::vector<int>& _nums);

    // Rounds a dollar amount to the decimals in use; they only grow during a run (up to 3).
    double CutOut(double _value);
    // Back to whole dollars, after a cash-out.
    void ResetRounding();

    // Cash-out threshold in local currency.
    long long UsdLimit();
    int LevelOrder() const { return levelOrder; }
    int Ran();
    void SetRan(int value);
    std::string Digits();
    void SetDigits(const std::string& value);
    std::string DigitsV();
    void SetDigitsV(const std::string& value);

    // Fragments.
    void InitDebris();
    float AddCount() const;
    int KagenLimit(int _extractTimer) const;
    DebrisType DebrisWeight();
    // Id of the next fragment of a prize (0 in audit mode); every call counts as a draw.
    int ExtractDebrisId(DebrisType _debrisType);
    // Records a fragment the player received.
    void SetDebrisData(DebrisType debrisType, int getDebrisId);
    // Owned flags (entry id - 1) and owned ids of a prize.
    const std::vector<int>& DebrisFlags(DebrisType type) const;
    const std::vector<int>& GetDebris(DebrisType type) const;

    // Sees every dollar formula's value before its floor, with multiplier 1 (developer panel).
    std::function<void(double ret, double multi)> rawOutput;

    config::ABManager& aBManager;
    config::PreferenceManager& preferenceManager;

    long long amazonLimit;
    long long usdLimit;
    const long long usdLimitR = 300;
    const int levelOrder = 300;
    const float m_amazonscurve = 0.5f;
    const float m_amzonCardinal = 25.0f;
    const float m_guaranteeLimit = 995.0f;
    const float m_guaranteeValue = 1.0f;
    const float m_boxDollarsMuti = 1.2f;

    float m_judge = 1.0f;
    int m_count = 0;

    int debrisLimit;
    std::vector<int> iphoneDebris, lvDebris, switchDebris, dysonDebris;
    std::vector<int> iphoneGetDebris, lvGetDebris, switchGetDebris, dysonGetDebris;
    const int m_debris = 23;
    const int nonredundantIndex = 17;
    std::vector<float> singelExtract;
    std::vector<int> totalExtract;

  private:
    // The dollar value of a level or box before rounding, floored near the target.
    float DollarsNearTarget(double balance, float v);
    // An A/B number of a payout formula, as the formula uses it. One that is no number or
    // negative, a divisor that is not positive, or a spread too large to draw falls back to
    // the entry's default (logged), so no payout comes out infinite or negative.
    enum class Use { Amount, Divisor, Spread };
    float Tuning(std::string_view label, Use use);
    std::vector<int>* Flags(DebrisType type);
    std::vector<int>* Owned(DebrisType type);

    PrefStore& store_;
    engine::Random& random_;
    config::ABSwitch& abSwitch_;
    std::function<int()> levelIndex_;
    // Per prize, ids drawn as new fragments and not received yet.
    std::array<std::vector<int>, 4> pendingNew_;
    int _ran = 0;
    std::string digits = "0.";
    std::string digitsV = "0.";
};

}  // namespace economy
