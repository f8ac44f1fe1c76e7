#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelDataMsg.h"

namespace game {

enum class LevelJsonProblem { NotJson, NotObject, MissingKey, WrongType };

struct LevelJsonFault {
    LevelJsonProblem problem;
    std::string key;  // empty for NotJson and NotObject
    std::string reason;
};

struct LevelJsonResult {
    // Keys that are missing or unusable keep the record's defaults.
    LevelDataMsg msg;
    std::vector<LevelJsonFault> faults;

    // A JSON object whose present keys all have the right type; missing keys are tolerated.
    bool Usable() const;
    // Every one of the seven keys is present with the right type.
    bool Complete() const { return faults.empty(); }
};

// Reads a level file's text. Never throws; what is wrong is listed in the faults.
LevelJsonResult ReadLevelJson(std::string_view text);

// Compact JSON with the seven keys in record order, as the level editor saves it
// (no trailing newline).
std::string WriteLevelJson(const LevelDataMsg& msg);

const char* ProblemName(LevelJsonProblem problem);

}  // namespace game
