/*
 * Connects the editor to the game: the level panel through a registered builder, the screen built
 * at once. The builder keeps a reference to assets, which must outlive it.
 */
#include "editor/EditorSetup.h"

#include "editor/EditorLook.h"
#include "engine/gfx/Assets.h"
#include "game/GameManager.h"

namespace editor {

void InstallEditor(engine::Assets& assets, game::GameManager& hub, engine::Node& parent,
                   const LevelFolder& folder) {
    assets.RegisterPanel("SetLevelPanel", [&assets](engine::Node& panelParent) {
        return BuildSetLevelPanel(panelParent, assets);
    });
    hub.editManager = BuildEditor(parent, assets, folder);
}

}  // namespace editor
