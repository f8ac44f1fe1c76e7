#pragma once

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace game {
class GameManager;
}

namespace editor {

class LevelFolder;

// Registers the level panel and builds the editor screen under parent as the hub's editor
// object, which the hub shows in editor mode.
void InstallEditor(engine::Assets& assets, game::GameManager& hub, engine::Node& parent,
                   const LevelFolder& folder);

}  // namespace editor
