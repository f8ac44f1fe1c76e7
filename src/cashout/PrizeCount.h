#pragma once
#include <string>

#include "economy/DebrisType.h"

class PrefStore;
namespace config {
class ABSwitch;
}
namespace economy {
class Data;
}

namespace cashout {

// How far the player is with one prize: in normal mode the fragments owned, in audit mode
// the per-prize token number (0.001 a fragment). limit is the fragments a prize needs.
struct PrizeCount {
    double value = 0;
    int limit = 0;
    bool audit = false;

    bool Complete() const { return !audit && static_cast<int>(value) == limit; }
    // Filled part of the bar, 0..1 (more than the limit still shows a full bar).
    float Fraction() const;
    // "v/L": whole fragments, or the token number in the money format in audit mode.
    std::string Text(const std::string& auditFormat) const;
};

PrizeCount CountOf(economy::DebrisType kind, const economy::Data& data, config::ABSwitch& switches,
                   PrefStore& prefs);

}  // namespace cashout
