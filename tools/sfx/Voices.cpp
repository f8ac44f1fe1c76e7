/*
 * Builds each instrument as plain data: a function fills a fresh Voice with partials of ratio,
 * level and decay, then sets attack and release. Fields left unset keep the defaults from Synth.h,
 * so a voice that sets no fmRatio has no phase modulation.
 */
#include "Voices.h"

namespace sfx::voices {

Voice Bell() {
    Voice v;
    v.partials = {{1.0, 1.0, 0.9}, {2.76, 0.35, 0.35}, {5.40, 0.15, 0.15}, {8.93, 0.06, 0.07}};
    v.attack = 0.001;
    v.release = 0.3;
    return v;
}

Voice Marimba() {
    Voice v;
    v.partials = {{1.0, 1.0, 0.30}, {3.93, 0.22, 0.06}, {9.2, 0.06, 0.02}};
    v.attack = 0.001;
    v.release = 0.08;
    return v;
}

Voice Coin() {
    Voice v;
    // A decay of 0 holds these partials at their level, so the gate passed to Note decides when
    // the 0.02 s fade begins.
    v.partials = {{1.0, 1.0, 0.0}, {3.0, 0.30, 0.0}, {5.0, 0.14, 0.0}, {7.0, 0.06, 0.0}};
    v.attack = 0.002;
    v.release = 0.02;
    return v;
}

Voice Pluck() {
    Voice v;
    v.partials = {{1.0, 1.0, 0.7}, {2.0, 0.18, 0.25}, {3.0, 0.06, 0.12}};
    v.attack = 0.003;
    v.release = 0.15;
    v.fmRatio = 2.0;
    v.fmIndex = 1.4;
    v.fmDecay = 0.07;
    return v;
}

Voice Piano() {
    Voice v;
    v.partials = {{1.0, 1.0, 1.6}, {2.0, 0.25, 0.6}, {4.0, 0.05, 0.2}};
    v.attack = 0.01;
    v.release = 0.25;
    v.fmRatio = 1.0;
    v.fmIndex = 0.9;
    v.fmDecay = 0.3;
    v.vibratoHz = 5.0;
    v.vibratoCents = 4.0;
    return v;
}

Voice Bass() {
    Voice v;
    v.partials = {{1.0, 1.0, 0.9}, {2.0, 0.35, 0.35}, {3.0, 0.10, 0.15}};
    v.attack = 0.006;
    v.release = 0.06;
    return v;
}

}  // namespace sfx::voices
