#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct Effect {
    std::string name;  // the clip's asset name, as the game plays it
    Samples samples;
};

// Every sound effect of the game, rendered deterministically.
std::vector<Effect> RenderEffects();

}  // namespace sfx
