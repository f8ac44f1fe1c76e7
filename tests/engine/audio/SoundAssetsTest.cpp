// Checks the rendered effects and music: format, length, level, no clipping, clean edges, seamless loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSoundDir = fs::path(BP_DATA_DIR) / "Sound";

struct Pcm {
    std::vector<float> samples;
    int rate = 0;
    // One sample is one frame because Load accepts mono only. An unloaded Pcm has rate 0 and
    // reports 0 seconds instead of dividing by it.
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Loads a 16-bit mono WAV through SDL, independent of the writer that made it.
bool Load(const fs::path& file, Pcm& pcm) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length)) return false;
    // SDL_LoadWAV reports the file's format without converting to a wanted one, so a stereo or
    // 8-bit file is seen and refused here. The buffer is freed in both cases.
    const bool ok = format.format == AUDIO_S16LSB && format.channels == 1;
    if (ok) {
        const auto* data = reinterpret_cast<const int16_t*>(buffer);
        pcm.rate = format.freq;
        // The length is in bytes, two for each sample.
        pcm.samples.resize(length / 2);
        // Dividing by 32768 maps the lowest value to exactly -1.0 and the highest, 32767, to just
        // under 1.0.
        for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = data[i] / 32768.0f;
    }
    SDL_FreeWAV(buffer);
    return ok;
}

// Peak, rms and mean are fractions of full scale; clipped counts the samples above 0.99 in either
// direction.
struct Level {
    float peak = 0, rms = 0, mean = 0;
    int clipped = 0;
};

// Covers the half-open range from..to, and to must not exceed the sample count. An empty range
// gives all zeros, since the divisor is at least 1.
Level Measure(const std::vector<float>& s, size_t from, size_t to) {
    Level l;
    double sum = 0, squares = 0;
    for (size_t i = from; i < to; ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        if (std::fabs(s[i]) > 0.99f) ++l.clipped;
        // The signed sum yields the mean, which shows a constant offset from zero; the squares
        // yield the loudness.
        sum += s[i];
        squares += s[i] * s[i];
    }
    const double n = static_cast<double>(std::max<size_t>(1, to - from));
    l.mean = static_cast<float>(sum / n);
    l.rms = static_cast<float>(std::sqrt(squares / n));
    return l;
}

struct EffectCase {
    const char* name;
    double minSeconds, maxSeconds;
};

// Lengths follow what each effect accompanies: taps are short, the spinning strip lasts 4.3 s.
const EffectCase kEffects[] = {
    {"click", 0.02, 0.15},    {"get", 0.3, 1.5},       {"get dollar", 0.2, 1.0}, {"get Amazon", 0.2, 1.2},
    {"get gift", 0.4, 1.8},   {"Slide", 0.05, 0.3},    {"hit", 0.05, 0.3},       {"return", 0.05, 0.3},
    {"win", 0.8, 2.5},        {"start", 0.3, 1.5},     {"expand", 3.8, 4.4},     {"expand stop", 0.3, 1.6},
    {"bonus_open", 0.5, 2.0}, {"bonus_get", 0.5, 2.0}, {"bonus_fly", 0.2, 0.8},  {"boom", 0.4, 2.0},
};

class EffectSound : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectSound, IsAudibleUnclippedAndStartsAndEndsQuietly) {
    const EffectCase& c = GetParam();
    Pcm pcm;
    ASSERT_TRUE(Load(kSoundDir / "Effects" / (std::string(c.name) + ".wav"), pcm)) << SDL_GetError();
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_GE(pcm.Seconds(), c.minSeconds);
    EXPECT_LE(pcm.Seconds(), c.maxSeconds);

    const Level l = Measure(pcm.samples, 0, pcm.samples.size());
    std::printf("%-12s %.3f s  peak %.3f  rms %.3f\n", c.name, pcm.Seconds(), l.peak, l.rms);
    EXPECT_GE(l.peak, 0.3f);
    // The ceiling of 0.9 leaves headroom for several sounds mixed at once, and lies well below the
    // 0.99 at which a sample counts as clipped.
    EXPECT_LE(l.peak, 0.9f);
    EXPECT_EQ(l.clipped, 0);
    EXPECT_GE(l.rms, 0.02f);
    // A sound wave swings evenly around zero. A larger mean would be an offset that wastes
    // headroom and can click when playback starts or stops.
    EXPECT_LT(std::fabs(l.mean), 0.01f);
    // Starting or ending far from silence would be heard as a click.
    EXPECT_LT(std::fabs(pcm.samples.front()), 0.02f);
    EXPECT_LT(std::fabs(pcm.samples.back()), 0.02f);
}

// GoogleTest allows only letters, digits and underscores in these names, so "get dollar" becomes
// "get_dollar".
INSTANTIATE_TEST_SUITE_P(AllEffects, EffectSound, ::testing::ValuesIn(kEffects), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

TEST(MusicSound, LoopsWithoutSeamAndKeepsItsLevel) {
    Pcm pcm;
    ASSERT_TRUE(Load(kSoundDir / "Music" / "BGM.wav", pcm)) << SDL_GetError();
    EXPECT_GE(pcm.Seconds(), 30.0);
    EXPECT_LE(pcm.Seconds(), 60.0);

    const auto& s = pcm.samples;
    const Level all = Measure(s, 0, s.size());
    EXPECT_GE(all.peak, 0.3f);
    EXPECT_LE(all.peak, 0.9f);
    EXPECT_EQ(all.clipped, 0);
    EXPECT_LT(std::fabs(all.mean), 0.01f);

    // The jump from the last sample back to the first is no larger than the track's usual steps.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Places the 99th percentile at its index without sorting everything. For 30 s at 44100 Hz
    // there are 1322999 steps, so the index is 1309769. A percentile instead of the maximum keeps
    // one stray jump in the track from loosening the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float usualStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), usualStep);

    // No fade at either end: a loop must sound as full at its end as at its start.
    const size_t twoSeconds = 2 * static_cast<size_t>(pcm.rate);
    const Level head = Measure(s, 0, twoSeconds);
    // At 44100 Hz this is the last 88200 samples, compared with the whole track just as the head
    // is.
    const Level tail = Measure(s, s.size() - twoSeconds, s.size());
    std::printf("music %.1f s  peak %.3f  rms %.3f  head rms %.3f  tail rms %.3f\n", pcm.Seconds(), all.peak,
                all.rms, head.rms, tail.rms);
    // Half of the overall level leaves room for a quieter passage but catches an end that fades
    // away.
    EXPECT_GT(head.rms, 0.5f * all.rms);
    EXPECT_GT(tail.rms, 0.5f * all.rms);
}

}  // namespace
