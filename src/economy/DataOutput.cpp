#include <cmath>
#include <string>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/DollarBalance.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

// Every payout is a fraction of the distance still to go; near the target only the
// minimum is paid. Steps marked single precision really run in float, as the stored
// balances were made with them.
namespace economy {

using config::ABLabel::AmazonBase;
using config::ABLabel::AmazonFloat;
using config::ABLabel::FloatingBase;
using config::ABLabel::FloatingTimer;
using config::ABLabel::GuidanceScore;
using config::ABLabel::LeastTimer;

float Data::Tuning(std::string_view label, Use use) {
    // A spread is drawn as a whole number; beyond this it would not fit one.
    constexpr float kLargestSpread = 1e6f;
    const float value = aBManager.GetABState(label);
    bool usable = std::isfinite(value) && value >= 0;
    if (use == Use::Divisor) usable = usable && value > 0;
    if (use == Use::Spread) usable = usable && value <= kLargestSpread;
    if (usable) return value;
    const float fallback = aBManager.GetABDefault(label);
    engine::Log::Error(std::string(label) + ": " + NumberText::Format(value) +
                       " cannot be used in a payout, using " + NumberText::Format(fallback));
    return fallback;
}

float Data::DollarsNearTarget(double balance, float v) {
    if (rawOutput) rawOutput(v, 1.0);
    const float minimum = Tuning(GuidanceScore, Use::Amount);
    const float last = Tuning(LeastTimer, Use::Amount);
    // A divisor that is tiny but positive can still overflow the fraction.
    if (!std::isfinite(v)) {
        engine::Log::Error("payout " + NumberText::Format(v) + " is no amount, paying the minimum");
        v = minimum;
    }
    if (v < minimum) v = minimum;
    if (balance + static_cast<double>(last * minimum) > static_cast<double>(usdLimit)) v = minimum;
    return v;
}

double Data::OutputDollars() {
    if (abSwitch_.RiskAversion()) return static_cast<double>(0.001f);
    const double bal = config::ReadDollarBalance(store_);
    const int lvl = levelIndex_();
    if (lvl <= 0) return 1;
    if (lvl == 1) return 8;
    if (lvl == 2) return 5;
    if (lvl == 3) return 3;
    const float spread = Tuning(FloatingTimer, Use::Spread);
    const int r = random_.Range(0, static_cast<int>(std::trunc(spread)));
    SetRan(r);
    const float base = Tuning(FloatingBase, Use::Divisor);
    const float v = static_cast<float>(static_cast<double>(usdLimit) - bal) / (base + static_cast<float>(r));
    return CutOut(DollarsNearTarget(bal, v));
}

float Data::OutputAmazon() {
    if (abSwitch_.RiskAversion()) return 0.001f;
    const float a = Get(store_, PrefKeys::AmazonCount);
    if (a == 0) return 30;
    const float ratio = a / static_cast<float>(amazonLimit);
    const float f = (std::sin(std::pow(ratio, m_amazonscurve) * 1.5f * 3.1415927f) + 1.0f) * m_amzonCardinal;
    if (!std::isfinite(f)) {
        engine::Log::Error("OutputAmazon: AmazonCount " + std::to_string(a) +
                           " gives no curve value, paying the guarantee");
        return m_guaranteeValue;
    }
    if (f < 1.0f && a < m_guaranteeLimit) return m_guaranteeValue;
    return f;
}

double Data::OutputBoxDollars(double _addExtra) {
    const double b = config::ReadDollarBalance(store_) + _addExtra;
    const float spread = Tuning(FloatingTimer, Use::Spread);
    const float r = random_.Range(0.0f, spread);
    const float base = Tuning(FloatingBase, Use::Divisor);
    const float v = m_boxDollarsMuti * static_cast<float>(static_cast<double>(usdLimit) - b) / (base + r);
    return CutOut(DollarsNearTarget(b, v));
}

float Data::OutputBoxAmazon(float _addExtra) {
    const float t = Get(store_, PrefKeys::AmazonCount) + _addExtra;
    if (t >= 900.0f) return t < 955.0f ? 1.0f : 0.0f;
    const float spread = Tuning(AmazonFloat, Use::Spread);
    const float v = (static_cast<float>(amazonLimit) - t) /
                    (Tuning(AmazonBase, Use::Divisor) + random_.Range(0.0f, spread));
    // A tiny positive divisor overflows, and a limit below the holding turns negative:
    // neither is an amount, so the box pays no points rather than an endless balance.
    if (!std::isfinite(v) || v < 0.0f) {
        engine::Log::Error("box Amazon points " + NumberText::Format(v) + " are no amount, paying none");
        return 0.0f;
    }
    return v * 0.5f >= 1.0f ? v * 0.5f : v;
}

}  // namespace economy
