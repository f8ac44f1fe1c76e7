#pragma once
#include "engine/Node.h"

namespace engine {
class Assets;
}

namespace editor {

class LevelFolder;

// The editor screen: the level button, the status line, the 6 x 6 grid, the shift pad and
// the clear, previous, next and save buttons, wired to its EditManager. Built inactive: the
// hub shows it in editor mode.
engine::Node* BuildEditor(engine::Node& parent, engine::Assets& assets, const LevelFolder& folder);

// The level panel: the number field with its hint, new, read, insert and close.
engine::Node* BuildSetLevelPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace editor
