#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Difficulty.h"
#include "level/LevelDataMsg.h"

namespace levelgen {

struct LevelReport {
    int number = 0;
    std::vector<std::string> problems;  // "rule: reason"; any problem fails the directory
    std::vector<std::string> notes;     // worth a look, not a failure
    bool rated = false;                 // figures hold the solver's rating
    LevelFigures figures;
};

struct DirectoryReport {
    std::vector<std::string> problems;  // about the directory as a whole
    std::vector<LevelReport> levels;    // by file number

    bool Ok() const;
};

// The checks of one record that do not need the other files: the record's rules, the
// designed stroke by the game's adjacency, and the solver's verdict with its rating.
LevelReport CheckRecord(const game::LevelDataMsg& msg, int number = 0);

// Checks every level{N}.json in dir: JSON and the seven keys with their types, the record's
// rules, the designed stroke by the game's adjacency, the solver's verdict, numbering from 1
// without gaps, and no level repeating another up to the grid's symmetries.
DirectoryReport ValidateDirectory(const std::filesystem::path& dir);

}  // namespace levelgen
