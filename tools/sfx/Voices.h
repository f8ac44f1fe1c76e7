#pragma once
#include "Synth.h"

// The instruments shared by the effects and the music.
namespace sfx::voices {

Voice Bell();     // glockenspiel-like, long shimmering decay
Voice Marimba();  // wooden, short
Voice Coin();     // bright, hollow square-ish tone
Voice Pluck();    // kalimba-like lead
Voice Piano();    // soft electric piano for chords
Voice Bass();     // round plucked bass

}  // namespace sfx::voices
