#pragma once
#include <filesystem>
#include <optional>

#include "engine/automation/Options.h"

namespace app {

// The game's own part of the command line.
struct GameOptions {
    std::optional<int> autoplay;  // number of levels to play with the solver
    bool edit = false;
    std::filesystem::path contactSheet;   // empty: no contact sheet
    std::optional<long> killAfterWrites;  // kill tests: die right after this many store writes
};

// The game's name and the options it adds to the engine's; parsed values land in `into`,
// which must outlive the returned program.
engine::Program GameProgram(GameOptions& into);

}  // namespace app
