#pragma once

class PrefStore;

namespace engine {
class ScriptDriver;
}

namespace game {

class GameManager;

// The puzzle's script commands ("solve", "drag-cells", "prefs-set", "open-panel") and dump sections
// ("levelIndex", "isStart", "panelType", "panels", "focus", "board", "prefs", "texts").
void RegisterPuzzleAutomation(engine::ScriptDriver& driver, GameManager& hub, PrefStore& prefs);

}  // namespace game
