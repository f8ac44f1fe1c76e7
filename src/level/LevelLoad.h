#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelDataMsg.h"

namespace game {

struct PlayableLevel {
    // Empty when broken JSON, a wrong type or a broken rule leaves nothing to build a board from.
    std::optional<LevelDataMsg> msg;
    std::vector<std::string> missingKeys;  // reasons; those keys took their defaults
    std::vector<std::string> problems;     // reasons, "rule: reason" for a broken rule
};

// A level file's text judged the way the game plays it: missing keys take their defaults,
// anything else wrong gives no record.
PlayableLevel CheckPlayableLevel(std::string_view text);

// CheckPlayableLevel with every finding logged under `source` (e.g. "Map/level7.json"), so
// the caller only has to keep its board when there is no record.
std::optional<LevelDataMsg> LoadPlayableLevel(std::string_view text, std::string_view source);

}  // namespace game
