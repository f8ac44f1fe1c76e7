/*
 * Hands over builders as callbacks instead of building anything itself: three under panel names,
 * one for the line segment.
 */
#include "game/PuzzleSetup.h"

#include "engine/gfx/Assets.h"
#include "game/BoardPieces.h"
#include "game/EmojiPanel.h"
#include "game/GameManager.h"
#include "game/GamePanel.h"
#include "game/GuidancePanel.h"

namespace game {

// Each callback holds a reference to assets, so assets must outlive both the registrations and the
// hub's use of lineSegmentAsset.
void InstallPuzzle(engine::Assets& assets, GameManager& hub) {
    assets.RegisterPanel("GamePanel",
                         [&assets](engine::Node& parent) { return GamePanel::Build(parent, assets); });
    assets.RegisterPanel("EmojiPanel",
                         [&assets](engine::Node& parent) { return EmojiPanel::Build(parent, assets); });
    assets.RegisterPanel("GuidancePanel",
                         [&assets](engine::Node& parent) { return GuidancePanel::Build(parent, assets); });
    hub.lineSegmentAsset = [&assets] { return BuildLineSegment(assets); };
}

}  // namespace game
