/*
 * Expands a 64-bit seed into four state words and draws integers and reals from them. Every draw
 * goes through NextU64, so results depend on the seed and the order of calls. The integer Range
 * may use up several outputs, the real draws exactly one.
 */
#include "engine/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances the local seed and maps distinct inputs to distinct outputs, so even seed
    // 0 cannot give four zero words, from which NextU64 would return 0 forever.
    for (auto& word : s_) word = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the span from INT_MIN to INT_MAX, 4294967295, does not fit
    // an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do {
        draw = NextU64();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

double Random::Value() {
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

double Random::Range(double minInclusive, double maxInclusive) {
    // 53 random bits over [0, 2^53] inclusive so both ends can be drawn.
    const double unit = static_cast<double>(NextU64() % ((1ULL << 53) + 1)) * 0x1.0p-53;
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float unit = static_cast<float>(NextU64() % ((1ULL << 24) + 1)) * 0x1.0p-24f;
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace engine
