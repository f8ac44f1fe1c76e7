/*
 * Maps level numbers without bound onto a finite set of files and keeps the stored number at 1 or
 * above.
 */
#include "game/LevelCycle.h"

#include <limits>

#include "engine/Log.h"
#include "foundation/PrefKeys.h"

namespace game {

int LevelFileNumber(int levelId, int totalLevel, int circulationStart) {
    // Equal bounds would make the modulo below divide by zero.
    if (levelId <= totalLevel || totalLevel == circulationStart) return levelId;
    // With the defaults, level 651 gives 100 + 551 % 550 = 101, and level 1200 gives 100.
    return circulationStart + (levelId - circulationStart) % (totalLevel - circulationStart);
}

std::string LevelFilePath(int fileNumber) {
    return "Map/level" + std::to_string(fileNumber) + ".json";
}

int NextLevelNumber(int level) {
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

int StoredLevelIndex(PrefStore& prefs, int fallback) {
    const int level = Get(prefs, PrefKeys::LevelIndex, fallback);
    if (level >= 1) return level;
    engine::Log::Error("LevelIndex " + std::to_string(level) + " is not a level number; level 1 is played");
    Set(prefs, PrefKeys::LevelIndex, 1);
    return 1;
}

}  // namespace game
