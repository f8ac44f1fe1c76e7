/*
 * Supplies the building blocks of the synthesis: sources that return new sample buffers (notes,
 * chirps, noise), and processors that change a buffer in place (envelopes, filters, reverb,
 * mixing, levelling). Times are given in seconds and pass through SampleCount to become sample
 * positions. Filters ask a Curve for their cutoff at each sample, so a fixed and a moving cutoff
 * share one path through Svf. Both reverbs use ReverbTail for the wet signal and differ in how
 * they treat the end of the buffer. Nothing is limited to the range -1 to 1 along the way, so
 * callers level the result with Normalize at the end.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Topology-preserving state-variable filter; stable under fast cutoff sweeps.
enum class Band { Low, High, Pass };

// ic1 and ic2 carry the filter's memory from sample to sample, while the coefficients are worked
// out anew each time because the cutoff may move. q must not be zero.
void Svf(Samples& s, const Curve& cutoff, double q, Band band) {
    double ic1 = 0.0, ic2 = 0.0;
    const double k = 1.0 / q;
    for (size_t i = 0; i < s.size(); ++i) {
        // tan grows without bound as the cutoff nears half the sample rate, so the upper limit
        // keeps g at about 6.3 or less. The lower one keeps the cutoff above zero.
        const double fc = std::clamp(cutoff(static_cast<double>(i) / kRate), 10.0, kRate * 0.45);
        const double g = std::tan(std::numbers::pi * fc / kRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v0 = s[i];
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (band) {
            case Band::Low:
                s[i] = static_cast<float>(v2);
                break;
            case Band::High:
                // The three outputs come from one step: v2 is the low band, v1 the middle, and the
                // high band is what remains of the input.
                s[i] = static_cast<float>(v0 - k * v1 - v2);
                break;
            case Band::Pass:
                // The gain at the centre equals q, so a narrower band also comes out louder there.
                s[i] = static_cast<float>(v1);
                break;
        }
    }
}

class Comb {
  public:
    // length must be at least 1, because Process reads the buffer and takes a remainder by its
    // size. feedback must stay below 1 or the echoes would not die away.
    Comb(int length, double feedback, double damp) : buf_(length), feedback_(feedback), damp_(damp) {}
    double Process(double in) {
        const double out = buf_[pos_];
        // A one-pole low-pass inside the loop: each trip round loses more treble than bass, so the
        // tail grows duller as it fades.
        store_ = out * (1.0 - damp_) + store_ * damp_;
        buf_[pos_] = in + store_ * feedback_;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

  private:
    std::vector<double> buf_;
    size_t pos_ = 0;
    double feedback_, damp_, store_ = 0.0;
};

class AllPass {
  public:
    explicit AllPass(int length) : buf_(length) {}
    // A single input of 1 comes out as -0.5 at once, then as 1, 0.5, 0.25 and so on, one buffer
    // length apart. This thickens the comb echoes.
    double Process(double in) {
        const double delayed = buf_[pos_];
        const double out = delayed - 0.5 * in;
        buf_[pos_] = in + 0.5 * delayed;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

  private:
    std::vector<double> buf_;
    size_t pos_ = 0;
};

// Wet signal of a Schroeder reverb (four combs into two all-passes).
Samples ReverbTail(const Samples& in, double size) {
    // A size of 0.5 gives a scale of 1, so the comb lengths are used as written, with a feedback
    // of 0.79. Larger sizes space the echoes wider and make them last longer.
    const double scale = 0.6 + 0.8 * size;
    std::vector<Comb> combs;
    for (int len : {1557, 1617, 1491, 1422}) {
        combs.emplace_back(static_cast<int>(len * scale), 0.70 + 0.18 * size, 0.35);
    }
    AllPass ap1(556), ap2(441);
    Samples out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        double sum = 0.0;
        // The quarter gain makes up for adding four combs. Their lengths differ so that the echoes
        // do not fall together.
        for (auto& c : combs) sum += c.Process(in[i] * 0.25);
        out[i] = static_cast<float>(ap2.Process(ap1.Process(sum)));
    }
    return out;
}

}  // namespace

// Rounds to the nearest sample and turns negative times into 0, so a negative start in Mix means
// the beginning.
int SampleCount(double seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz.
double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The result is longer than gate by the voice's release. Phases are summed sample by sample
// instead of computed from t, so vibrato bends the pitch without jumps in the wave.
Samples Note(const Voice& voice, double freq, double gate) {
    const int total = SampleCount(gate + voice.release);
    const int gateEnd = SampleCount(gate);
    Samples out(total);
    std::vector<double> phases(voice.partials.size(), 0.0);
    double modPhase = 0.0;
    for (int i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = freq;
        if (voice.vibratoHz > 0.0) {
            // Vibrato eases in so short notes stay clean.
            const double depth = voice.vibratoCents * std::min(1.0, t / 0.3);
            f *= std::pow(2.0, depth * std::sin(kTwoPi * voice.vibratoHz * t) / 1200.0);
        }
        double mod = 0.0;
        if (voice.fmRatio > 0.0) {
            modPhase += kTwoPi * f * voice.fmRatio / kRate;
            // One modulator shifts the phase of all partials alike, and its depth decays, so the
            // note starts bright and mellows. fmDecay must not be zero when fmRatio is set.
            mod = voice.fmIndex * std::exp(-t / voice.fmDecay) * std::sin(modPhase);
        }
        double v = 0.0;
        for (size_t p = 0; p < voice.partials.size(); ++p) {
            const Partial& part = voice.partials[p];
            phases[p] += kTwoPi * f * part.ratio / kRate;
            const double level = part.decay > 0.0 ? part.level * std::exp(-t / part.decay) : part.level;
            v += level * std::sin(phases[p] + mod);
        }
        double env = voice.attack > 0.0 ? std::min(1.0, t / voice.attack) : 1.0;
        if (i >= gateEnd && voice.release > 0.0) {
            // The linear release multiplies the attack level, so a gate shorter than the attack
            // fades from the level reached, without a jump.
            env *= std::max(0.0, 1.0 - static_cast<double>(i - gateEnd) / (voice.release * kRate));
        }
        out[i] = static_cast<float>(v * env);
    }
    return out;
}

Samples Chirp(double f0, double f1, double seconds, double decay) {
    const int n = SampleCount(seconds);
    Samples out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide moves by equal ratios: halfway from 2300 to 1200 Hz it is at about 1661 Hz,
        // not 1750. Both frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        phase += kTwoPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / decay));
    }
    return out;
}

Curve Fixed(double hz) {
    return [hz](double) { return hz; };
}

Curve Sweep(double f0, double f1, double seconds) {
    // Holds f1 once the time is up. The values are captured by copy because the curve outlives
    // this call.
    return [=](double t) { return f0 * std::pow(f1 / f0, std::min(1.0, t / seconds)); };
}

Samples Noise(double seconds, engine::Random& rng) {
    Samples out(SampleCount(seconds));
    for (float& v : out) v = static_cast<float>(rng.Range(-1.0, 1.0));
    return out;
}

void Envelope(Samples& s, double attack, double decay) {
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
        // The fall starts only when the attack is over. A decay of 0 means no fall, as an attack
        // of 0 means no rise.
        const double fall = decay > 0.0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
        s[i] = static_cast<float>(s[i] * rise * fall);
    }
}

void LowPass(Samples& s, const Curve& cutoff, double q) {
    Svf(s, cutoff, q, Band::Low);
}
void HighPass(Samples& s, const Curve& cutoff, double q) {
    Svf(s, cutoff, q, Band::High);
}
void BandPass(Samples& s, const Curve& centre, double q) {
    Svf(s, centre, q, Band::Pass);
}

void Reverb(Samples& s, double size, double wet) {
    // ReverbTail returns as many samples as it is given, so without this padding the echoes would
    // be cut off at the end of the dry sound.
    s.resize(s.size() + SampleCount(0.4 + size), 0.0f);  // room for the tail
    const Samples tail = ReverbTail(s, size);
    // The dry part gives way by half the wet amount: a wet of 0.22 leaves 0.89 of the dry signal.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(s[i] * (1.0 - wet * 0.5) + tail[i] * wet);
}

// Lengthens dst when src runs past its end and otherwise adds to what is there. The two must be
// different buffers, since resizing dst would also change the loop's bound.
void Mix(Samples& dst, const Samples& src, double at, float gain) {
    const size_t start = SampleCount(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void MixLooped(Samples& loop, const Samples& src, double at, float gain) {
    // The remainder below needs a length above zero.
    if (loop.empty()) return;
    const size_t start = SampleCount(at);
    for (size_t i = 0; i < src.size(); ++i) loop[(start + i) % loop.size()] += src[i] * gain;
}

void LoopedReverb(Samples& loop, double size, double wet) {
    // Two passes over the loop: the second pass hears the first pass's tail, as a repeat would.
    Samples twice(loop);
    twice.insert(twice.end(), loop.begin(), loop.end());
    const Samples tail = ReverbTail(twice, size);
    for (size_t i = 0; i < loop.size(); ++i) {
        // Reads the second half of the tail, where the echoes of the loop's end already sound over
        // its beginning.
        loop[i] = static_cast<float>(loop[i] * (1.0 - wet * 0.5) + tail[loop.size() + i] * wet);
    }
}

void FadeEdges(Samples& s, double fadeIn, double fadeOut) {
    const size_t in = std::min(s.size(), static_cast<size_t>(SampleCount(fadeIn)));
    const size_t out = std::min(s.size(), static_cast<size_t>(SampleCount(fadeOut)));
    // The first and last samples become exactly 0. A fade of no samples skips its loop, so nothing
    // is divided by zero, and on a very short clip the two fades overlap and multiply.
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Cuts only the end, so the start keeps its timing. A buffer wholly below the threshold becomes
// empty.
void TrimSilence(Samples& s, float threshold) {
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < threshold) --end;
    s.resize(end);
}

void Normalize(Samples& s, float peak) {
    const float current = Peak(s);
    // Silent or empty input has no peak to scale by and is left as it is.
    if (current <= 0.0f) return;
    for (float& v : s) v *= peak / current;
}

float Peak(const Samples& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace sfx
