#include "game/LevelCycle.h"

namespace game {

int LevelFileNumber(int levelId, int totalLevel, int circulationStart) {
    if (levelId <= totalLevel || totalLevel == circulationStart) return levelId;
    return circulationStart + (levelId - circulationStart) % (totalLevel - circulationStart);
}

std::string LevelFilePath(int fileNumber) {
    return "Map/level" + std::to_string(fileNumber) + ".json";
}

}  // namespace game
