#pragma once
#include <cstdint>

namespace engine {

// The one source of random draws. Own generator and distributions (not <random>'s
// distributions, whose results differ between standard libraries) so that a seed
// replays the same game on the desktop and on the phone.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform real in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    double Range(double minInclusive, double maxInclusive);
    // Uniform real in [0, 1).
    double Value();

  private:
    uint64_t s_[4] = {};
};

}  // namespace engine
