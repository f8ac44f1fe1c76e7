#pragma once
#include <optional>
#include <string_view>

#include "level/LevelDataMsg.h"

namespace game {

// Turns a level file's text into a record the board can be built from. Missing keys take
// their defaults (logged as warnings); broken JSON, wrong types or a broken rule are logged
// with `source` (e.g. "Map/level7.json") and give no record, so the caller keeps its board.
std::optional<LevelDataMsg> LoadPlayableLevel(std::string_view text, std::string_view source);

}  // namespace game
