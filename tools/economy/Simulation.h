#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "economy/EconomyLimits.h"

// Plays the reward formulas level by level the way the game calls them: the settlement
// with the average multiplier, a treasure-box visit every BoxInterval levels, fragments
// from the boxes, keys on the boards.
struct SimulationOptions {
    int levels = 300;
    uint64_t seed = 1;
    // Boxes the player opens per visit (the first is free, the others cost a video).
    int boxesOpened = 3;
    economy::EconomyLimits limits;
};

struct SimulationRow {
    int level = 0;
    double balance = 0;              // dollars after the level and its box
    float amazon = 0;                // Amazon points
    std::array<int, 4> fragments{};  // distinct fragments owned: iPhone, LV, Switch, Dyson
    int keys = 0;
};

// One row per level, 1 to options.levels.
std::vector<SimulationRow> Simulate(const SimulationOptions& options);

// The table: the first ten levels, every `every`-th and the last.
void PrintTable(std::ostream& out, const std::vector<SimulationRow>& rows, int every);
