#pragma once
#include <functional>
#include <vector>

#include "engine/Random.h"

// Small offline synthesiser: every sound of the game is rendered from these pieces.
namespace sfx {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;

int SampleCount(double seconds);
double Midi(int note);  // equal-tempered frequency, A4 = 69 = 440 Hz

// One sine component of a voice: frequency ratio, level and exponential decay time (0 = held).
struct Partial {
    double ratio;
    double level;
    double decay;
};

// An additive voice with optional phase modulation shared by all partials.
struct Voice {
    std::vector<Partial> partials;
    double attack = 0.002;  // seconds of linear rise
    double release = 0.05;  // seconds of fade after the gate
    double fmRatio = 0.0;   // modulator frequency relative to the note (0 = no modulation)
    double fmIndex = 0.0;   // modulation depth in radians at the onset
    double fmDecay = 0.2;   // decay time of the depth
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

// A note of `gate` seconds plus the voice's release.
Samples Note(const Voice& voice, double freq, double gate);
// A sine whose pitch glides exponentially from f0 to f1, with an exponential amplitude decay.
Samples Chirp(double f0, double f1, double seconds, double decay);
Samples Noise(double seconds, engine::Random& rng);

// Envelopes and filters work in place. Cutoff and centre frequencies may vary with time (seconds).
using Curve = std::function<double(double t)>;
Curve Fixed(double hz);
Curve Sweep(double f0, double f1, double seconds);       // exponential glide, then held
void Envelope(Samples& s, double attack, double decay);  // linear rise, then exponential decay
void LowPass(Samples& s, const Curve& cutoff, double q = 0.707);
void HighPass(Samples& s, const Curve& cutoff, double q = 0.707);
void BandPass(Samples& s, const Curve& centre, double q);
void Reverb(Samples& s, double size, double wet);  // size 0..1 scales the room, wet 0..1

// Adds src into dst from `at` seconds on, growing dst when needed.
void Mix(Samples& dst, const Samples& src, double at, float gain);
// Adds src into a loop of fixed length; what rings past the end comes back at the start.
void MixLooped(Samples& loop, const Samples& src, double at, float gain);
// Reverb whose tail wraps around, so the loop stays seamless.
void LoopedReverb(Samples& loop, double size, double wet);

void FadeEdges(Samples& s, double fadeIn, double fadeOut);
void TrimSilence(Samples& s, float threshold);
void Normalize(Samples& s, float peak);
float Peak(const Samples& s);

}  // namespace sfx
