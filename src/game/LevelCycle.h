#pragma once
#include <string>

class PrefStore;

// Which level file a level number plays: levels run through the files in order up to
// totalLevel, then repeat the files circulationStart+1 .. totalLevel-1 and circulationStart.
namespace game {

inline constexpr int kTotalLevel = 650;
inline constexpr int kCirculationStart = 100;

int LevelFileNumber(int levelId, int totalLevel = kTotalLevel, int circulationStart = kCirculationStart);

// Data-relative path of a level file: "Map/level{N}.json".
std::string LevelFilePath(int fileNumber);

// The level after `level`. The last int is played again rather than wrapping to a negative.
int NextLevelNumber(int level);

// The stored "LevelIndex" (`fallback` when there is none); a damaged number below 1 is
// logged and replaced by level 1.
int StoredLevelIndex(PrefStore& prefs, int fallback);

}  // namespace game
