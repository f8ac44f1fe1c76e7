/*
 * Builds the game's short sounds in code, each from a recipe that layers notes, pitch glides and
 * filtered noise at set times. A recipe starts with a buffer, lets Mix lengthen it as layers are
 * added, may apply filters and reverb, and ends in Finish, which sets the level and cleans the
 * edges. Recipes share no state: those that need noise seed their own generator with a fixed
 * number, so a change to one leaves the others as they were. RenderEffects runs them all and pairs
 * each result with its asset name.
 */
#include "Effects.h"

#include <cmath>

#include "Voices.h"

namespace sfx {
namespace {

// The band-pass comes before the envelope, so the filter works on steady noise and the attack and
// decay shape what it lets through.
Samples FilteredNoise(engine::Random& rng, double seconds, const Curve& centre, double q, double attack,
                      double decay) {
    Samples s = Noise(seconds, rng);
    BandPass(s, centre, q);
    Envelope(s, attack, decay);
    return s;
}

// Loudness is set per effect: taps stay soft, rewards shine, the win and the boom are the loudest.
Samples Finish(Samples s, float peak) {
    // The order matters. Levelling first gives the trim threshold the same meaning for quiet and
    // loud recipes, and fading last puts the closing ramp on the end that remains after the trim.
    Normalize(s, peak);
    TrimSilence(s, 0.0008f);
    FadeEdges(s, 0.001, 0.012);
    return s;
}

// Two falling chirps give the body, and a burst of high-passed noise that dies within a few
// milliseconds gives the sharp edge.
Samples Click() {
    engine::Random rng(101);
    Samples s = Chirp(2300, 1200, 0.045, 0.008);
    Mix(s, Chirp(640, 420, 0.06, 0.014), 0.0, 0.6f);
    Samples tick = Noise(0.012, rng);
    HighPass(tick, Fixed(3500));
    Envelope(tick, 0.0004, 0.0018);
    Mix(s, tick, 0.0, 0.35f);
    return Finish(s, 0.5f);
}

Samples Get() {
    Samples s;
    Mix(s, Note(voices::Bell(), Midi(88), 0.08), 0.0, 0.8f);
    Mix(s, Note(voices::Bell(), Midi(95), 0.12), 0.09, 1.0f);
    Mix(s, Note(voices::Bell(), Midi(100), 0.10), 0.16, 0.25f);
    Reverb(s, 0.3, 0.22);
    return Finish(s, 0.7f);
}

Samples GetDollar() {
    Samples s;
    Voice coin = voices::Coin();
    Mix(s, Note(coin, Midi(83), 0.065), 0.0, 0.7f);
    Samples ring = Note(coin, Midi(88), 0.32);
    // With no attack the ring starts at full level and falls by its own curve: after 0.11 s it is
    // at about 37 percent, on top of the decay of the voice.
    Envelope(ring, 0.0, 0.11);
    Mix(s, ring, 0.07, 0.8f);
    LowPass(s, Fixed(7000));
    Reverb(s, 0.2, 0.15);
    return Finish(s, 0.65f);
}

Samples GetAmazon() {
    Samples s;
    const int notes[] = {84, 88, 91, 96};
    // The notes start 0.055 s apart, the last at 0.165 s, so the bell below lands almost together
    // with it and colours the top note.
    for (int i = 0; i < 4; ++i) Mix(s, Note(voices::Marimba(), Midi(notes[i]), 0.05), i * 0.055, 0.9f);
    Mix(s, Note(voices::Bell(), Midi(96), 0.1), 0.17, 0.3f);
    Reverb(s, 0.3, 0.2);
    return Finish(s, 0.65f);
}

Samples GetGift() {
    Samples s;
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) Mix(s, Note(voices::Bell(), Midi(notes[i]), 0.06), i * 0.07, 0.8f);
    // 0.28 is 4 * 0.07, so this note falls where a fifth step of the run would.
    Mix(s, Note(voices::Bell(), Midi(96), 0.2), 0.28, 0.35f);
    Reverb(s, 0.45, 0.28);
    return Finish(s, 0.7f);
}

Samples Slide() {
    engine::Random rng(202);
    Samples s = Note(voices::Marimba(), Midi(79), 0.04);
    // The sweep lasts as long as the noise, so the centre is still rising when the noise ends.
    Mix(s, FilteredNoise(rng, 0.08, Sweep(1500, 4000, 0.08), 1.5, 0.02, 0.02), 0.0, 0.25f);
    return Finish(s, 0.42f);
}

Samples Hit() {
    Samples s = Chirp(950, 260, 0.12, 0.035);
    Mix(s, Note(voices::Marimba(), Midi(72), 0.05), 0.0, 0.5f);
    return Finish(s, 0.55f);
}

Samples Return() {
    Samples s = Chirp(760, 430, 0.13, 0.045);
    Mix(s, Note(voices::Marimba(), Midi(67), 0.04), 0.01, 0.35f);
    LowPass(s, Fixed(3000));
    return Finish(s, 0.45f);
}

Samples Win() {
    Samples s;
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Mix(s, Note(voices::Bell(), Midi(run[i]), 0.07), i * 0.085, 0.7f);
    // The run above takes four steps of 0.085 s, so both chords enter at 0.34 s, on the next step.
    // The piano plays 72, 76 and 79, an octave below the bells.
    for (int n : {84, 88, 91}) Mix(s, Note(voices::Piano(), Midi(n - 12), 0.9), 0.34, 0.35f);
    for (int n : {84, 88, 91, 96}) Mix(s, Note(voices::Bell(), Midi(n), 0.5), 0.34, 0.45f);
    const int sparkle[] = {100, 103, 98, 105, 100};
    for (int i = 0; i < 5; ++i) Mix(s, Note(voices::Bell(), Midi(sparkle[i]), 0.04), 0.45 + i * 0.07, 0.15f);
    Reverb(s, 0.55, 0.3);
    return Finish(s, 0.8f);
}

Samples Start() {
    engine::Random rng(303);
    // The noise swells for 0.3 s and then dies quickly, so the bells at 0.32 and 0.38 s come in
    // just as it fades.
    Samples s = FilteredNoise(rng, 0.5, Sweep(350, 3200, 0.45), 1.3, 0.3, 0.09);
    Mix(s, Note(voices::Bell(), Midi(79), 0.1), 0.32, 0.35f);
    Mix(s, Note(voices::Bell(), Midi(86), 0.12), 0.38, 0.3f);
    Reverb(s, 0.35, 0.2);
    return Finish(s, 0.55f);
}

// A wheel spinning down for the length of the multiplier strip (4.3 s): clicks that slow and soften.
Samples Expand() {
    Samples s;
    const double length = 4.2;
    double t = 0.0;
    int i = 0;
    while (t < length) {
        const double progress = t / length;
        Samples tick = Chirp(i % 2 ? 1650 : 1850, 1300, 0.03, 0.006);
        Mix(tick, Note(voices::Marimba(), Midi(i % 2 ? 91 : 93), 0.01), 0.0, 0.25f);
        Mix(s, tick, t, static_cast<float>(1.0 - 0.35 * progress));
        // The gap grows with the square of progress: 0.045 s at the start, 0.0875 s halfway and
        // close to 0.215 s at the end. The constant part keeps t moving, without which the loop
        // would not end.
        t += 0.045 + 0.17 * progress * progress;
        ++i;
    }
    return Finish(s, 0.5f);
}

Samples ExpandStop() {
    Samples s = Chirp(320, 110, 0.18, 0.05);
    Mix(s, Note(voices::Bell(), Midi(93), 0.25), 0.01, 0.9f);
    Mix(s, Note(voices::Bell(), Midi(100), 0.2), 0.01, 0.3f);
    Reverb(s, 0.4, 0.25);
    return Finish(s, 0.7f);
}

Samples BonusOpen() {
    engine::Random rng(404);
    Samples s = FilteredNoise(rng, 0.5, Sweep(3200, 500, 0.4), 0.8, 0.004, 0.12);
    Mix(s, Chirp(190, 60, 0.3, 0.08), 0.0, 0.8f);
    const int pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 8; ++i) {
        // These picks continue the generator that the noise has already drawn from, once per
        // sample, so changing the length of the noise also changes the tune.
        const int note = pentatonic[rng.Range(0, 8)];
        Mix(s, Note(voices::Bell(), Midi(note), 0.05), 0.08 + i * 0.06, 0.3f);
    }
    Reverb(s, 0.5, 0.3);
    return Finish(s, 0.75f);
}

Samples BonusGet() {
    Samples s;
    const int rise[] = {72, 76, 79, 84, 88, 91, 96, 100};
    for (int i = 0; i < 8; ++i) Mix(s, Note(voices::Bell(), Midi(rise[i]), 0.05), i * 0.05, 0.55f);
    // The held chord starts together with the run and lies under it, while the run climbs to its
    // last note at 0.35 s.
    for (int n : {72, 76, 79}) Mix(s, Note(voices::Piano(), Midi(n), 0.6), 0.0, 0.25f);
    Reverb(s, 0.6, 0.32);
    return Finish(s, 0.65f);
}

Samples BonusFly() {
    engine::Random rng(505);
    Samples s = FilteredNoise(rng, 0.3, Sweep(600, 4200, 0.28), 2.0, 0.12, 0.06);
    Samples tone = Chirp(620, 1400, 0.25, 0.08);
    Mix(s, tone, 0.03, 0.2f);
    return Finish(s, 0.5f);
}

Samples Boom() {
    engine::Random rng(606);
    Samples s = Chirp(115, 42, 0.6, 0.17);
    Samples rumble = Noise(0.4, rng);
    // The cutoff falls from 900 to 180 Hz in 0.3 s, so the rumble darkens as it fades.
    LowPass(rumble, Sweep(900, 180, 0.3));
    Envelope(rumble, 0.003, 0.09);
    Mix(s, rumble, 0.0, 0.9f);
    // Three faint notes, 91, 95 and 99, follow the blast at 0.06, 0.12 and 0.18 s.
    for (int i = 0; i < 3; ++i) Mix(s, Note(voices::Coin(), Midi(91 + 4 * i), 0.04), 0.06 + i * 0.06, 0.12f);
    Reverb(s, 0.45, 0.2);
    return Finish(s, 0.85f);
}

}  // namespace

std::vector<Effect> RenderEffects() {
    return {
        {"click", Click()},
        {"get", Get()},
        {"get dollar", GetDollar()},
        {"get Amazon", GetAmazon()},
        {"get gift", GetGift()},
        {"Slide", Slide()},
        {"hit", Hit()},
        {"return", Return()},
        {"win", Win()},
        {"start", Start()},
        {"expand", Expand()},
        {"expand stop", ExpandStop()},
        {"bonus_open", BonusOpen()},
        {"bonus_get", BonusGet()},
        {"bonus_fly", BonusFly()},
        {"boom", Boom()},
    };
}

}  // namespace sfx
