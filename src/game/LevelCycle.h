#pragma once
#include <string>

// Which level file a level number plays: levels run through the files in order up to
// totalLevel, then repeat the files circulationStart+1 .. totalLevel-1 and circulationStart.
namespace game {

inline constexpr int kTotalLevel = 650;
inline constexpr int kCirculationStart = 100;

int LevelFileNumber(int levelId, int totalLevel = kTotalLevel, int circulationStart = kCirculationStart);

// Data-relative path of a level file: "Map/level{N}.json".
std::string LevelFilePath(int fileNumber);

}  // namespace game
