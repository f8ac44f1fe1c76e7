#pragma once
#include "Synth.h"

namespace sfx {

// The background track: 16 bars at 100 beats per minute that loop without a seam.
Samples RenderMusic();

}  // namespace sfx
