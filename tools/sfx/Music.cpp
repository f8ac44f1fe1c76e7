/*
 * Renders the looping background track from tables of chords and melody notes. RenderMusic
 * allocates a buffer of exactly the length of the loop, and bass, harmony, melody and drums each
 * add their notes to it. They place them with At and MixLooped, so a note that rings past the end
 * continues at the start. Reverb and levelling come last, over the sum of the parts.
 */
#include "Music.h"

#include <array>
#include <vector>

#include "Voices.h"

namespace sfx {
namespace {

constexpr double kBeat = 0.6;  // 100 BPM
constexpr int kBars = 16;
// Four beats of 0.6 s make 2.4 s, so the 16 bars last 38.4 s.
constexpr double kBar = 4 * kBeat;

// The other parts derive their pitches from root by adding semitones, so moving it moves bass,
// chord and arpeggio together.
struct Chord {
    int root;  // MIDI note of the bass octave (36..47)
    bool minor;
};

constexpr Chord C{36, false}, Am{45, true}, F{41, false}, G{43, false}, Em{40, true};

// One chord per half bar: an A section on I-vi-IV-V and a B section that climbs and turns back home.
constexpr std::array<std::array<Chord, 2>, kBars> kChords{{
    {C, C},
    {Am, Am},
    {F, F},
    {G, G},
    {C, C},
    {Am, Am},
    {F, F},
    {G, G},
    {F, F},
    {G, G},
    {Em, Em},
    {Am, Am},
    {F, F},
    {G, G},
    {C, C},
    {C, G},
}};

// Bars and beats count from 0, and beat may be a fraction: {0, 1.5, 79, .5} is a half-beat note
// starting midway through the second beat of the first bar. Timing is absolute, so rests are
// simply gaps, and the order of the entries does not affect the sound.
struct MelodyNote {
    int bar;
    double beat;
    int note;
    double beats;
};

// clang-format off
const std::vector<MelodyNote> kMelody = {
    {0, 0, 79, 1}, {0, 1, 76, .5}, {0, 1.5, 79, .5}, {0, 2, 81, .5}, {0, 2.5, 79, .5}, {0, 3, 76, 1},
    {1, 0, 84, 1}, {1, 1, 81, .5}, {1, 1.5, 79, .5}, {1, 2, 76, 1.5},
    {2, 0, 77, .5}, {2, .5, 81, .5}, {2, 1, 84, 1}, {2, 2, 81, .5}, {2, 2.5, 79, .5}, {2, 3, 77, 1},
    {3, 0, 74, .5}, {3, .5, 76, .5}, {3, 1, 79, 1}, {3, 2, 74, 1.5},
    {4, 0, 79, 1}, {4, 1, 76, .5}, {4, 1.5, 79, .5}, {4, 2, 81, .5}, {4, 2.5, 79, .5}, {4, 3, 76, 1},
    {5, 0, 84, .5}, {5, .5, 86, .5}, {5, 1, 88, 1}, {5, 2, 84, .5}, {5, 2.5, 81, .5}, {5, 3, 79, 1},
    {6, 0, 81, .5}, {6, .5, 79, .5}, {6, 1, 77, .5}, {6, 1.5, 81, .5}, {6, 2, 79, 1}, {6, 3, 76, .5},
    {6, 3.5, 74, .5},
    {7, 0, 74, 1}, {7, 1, 76, .5}, {7, 1.5, 74, .5}, {7, 2, 71, 1}, {7, 3, 74, 1},
    {8, 0, 81, 1.5}, {8, 1.5, 79, .5}, {8, 2, 77, .5}, {8, 2.5, 79, .5}, {8, 3, 81, 1},
    {9, 0, 83, 1}, {9, 1, 81, .5}, {9, 1.5, 79, .5}, {9, 2, 74, 1.5}, {9, 3.5, 79, .5},
    {10, 0, 79, 1}, {10, 1, 76, .5}, {10, 1.5, 79, .5}, {10, 2, 83, 1}, {10, 3, 81, .5}, {10, 3.5, 79, .5},
    {11, 0, 76, 1.5}, {11, 1.5, 72, .5}, {11, 2, 76, .5}, {11, 2.5, 81, .5}, {11, 3, 84, 1},
    {12, 0, 84, 1}, {12, 1, 81, .5}, {12, 1.5, 84, .5}, {12, 2, 86, 1}, {12, 3, 84, 1},
    {13, 0, 83, .5}, {13, .5, 84, .5}, {13, 1, 86, 1}, {13, 2, 83, .5}, {13, 2.5, 79, .5}, {13, 3, 74, 1},
    {14, 0, 76, .5}, {14, .5, 79, .5}, {14, 1, 84, 1}, {14, 2, 79, .5}, {14, 2.5, 76, .5}, {14, 3, 74, 1},
    {15, 0, 72, 2}, {15, 3, 76, .5}, {15, 3.5, 77, .5},
};
// clang-format on

double At(int bar, double beat) {
    // Gives seconds from the start of the loop: bar 1, beat 1.5 is 2.4 + 0.9 = 3.3 s.
    return bar * kBar + beat * kBeat;
}

// Semitones above the root for root, third and fifth; only the third differs between minor and
// major.
std::array<int, 3> Triad(const Chord& c) {
    return {0, c.minor ? 3 : 4, 7};
}

void Bass(Samples& loop) {
    const Voice bass = voices::Bass();
    for (int bar = 0; bar < kBars; ++bar) {
        for (int half = 0; half < 2; ++half) {
            const Chord& c = kChords[bar][half];
            const double b = half * 2.0;
            MixLooped(loop, Note(bass, Midi(c.root), 0.8 * kBeat), At(bar, b), 0.45f);
            // The short second note comes half a beat before the next half bar. It is the fifth
            // above the root in the first half and the octave in the second, which keeps two equal
            // halves from sounding the same.
            MixLooped(loop, Note(bass, Midi(c.root + (half ? 12 : 7)), 0.4 * kBeat), At(bar, b + 1.5), 0.3f);
        }
    }
}

// Soft chord on every half bar and a quiet arpeggio in eighths above it.
void Harmony(Samples& loop) {
    const Voice piano = voices::Piano();
    const Voice arp = voices::Marimba();
    for (int bar = 0; bar < kBars; ++bar) {
        for (int half = 0; half < 2; ++half) {
            const Chord& c = kChords[bar][half];
            const auto triad = Triad(c);
            for (int interval : triad) {
                // Two octaves above the bass: a root of 36 gives 60, 64 and 67 for a major chord.
                // The gate of 1.8 beats ends shortly before the next chord at 2.
                MixLooped(loop, Note(piano, Midi(c.root + 24 + interval), 1.8 * kBeat), At(bar, half * 2.0),
                          0.09f);
            }
            // Indexes into triad, not semitones: root, third, fifth, third, three octaves above
            // the bass.
            const int pattern[] = {0, 1, 2, 1};
            for (int step = 0; step < 4; ++step) {
                const int note = c.root + 36 + triad[pattern[step]];
                MixLooped(loop, Note(arp, Midi(note), 0.3 * kBeat), At(bar, half * 2.0 + step * 0.5), 0.07f);
            }
        }
    }
}

void Melody(Samples& loop) {
    const Voice lead = voices::Pluck();
    for (const MelodyNote& m : kMelody) {
        // The gate is 85 percent of the written length, so repeated notes are struck apart; one
        // beat sounds for 0.51 s before its release.
        MixLooped(loop, Note(lead, Midi(m.note), m.beats * kBeat * 0.85), At(m.bar, m.beat), 0.34f);
    }
}

void Drums(Samples& loop) {
    // Snare and shaker draw from one generator in this order, so swapping them or changing the
    // snare's length alters the shaker too. Each drum is rendered once and reused for every hit.
    engine::Random rng(707);
    const Samples kick = Chirp(125, 45, 0.25, 0.07);
    Samples snare = Noise(0.18, rng);
    BandPass(snare, Fixed(1900), 0.7);
    Envelope(snare, 0.001, 0.045);
    Mix(snare, Chirp(230, 180, 0.08, 0.03), 0.0, 0.4f);
    Samples shaker = Noise(0.06, rng);
    HighPass(shaker, Fixed(6500));
    Envelope(shaker, 0.004, 0.014);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            // Kick on beats 0 and 2, snare on 1 and 3. The shaker plays eighths and is louder
            // between the beats than on them.
            if (beat % 2 == 0) MixLooped(loop, kick, At(bar, beat), 0.3f);
            if (beat % 2 == 1) MixLooped(loop, snare, At(bar, beat), 0.1f);
            MixLooped(loop, shaker, At(bar, beat), 0.03f);
            MixLooped(loop, shaker, At(bar, beat + 0.5), 0.055f);
        }
    }
}

}  // namespace

Samples RenderMusic() {
    Samples loop(SampleCount(kBars * kBar), 0.0f);
    Bass(loop);
    Harmony(loop);
    Melody(loop);
    Drums(loop);
    // This keeps the buffer's length, where Reverb would append a tail and break the loop. It runs
    // before Normalize so that the final peak includes the wet signal.
    LoopedReverb(loop, 0.5, 0.18);
    Normalize(loop, 0.6f);
    return loop;
}

}  // namespace sfx
