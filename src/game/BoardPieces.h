#pragma once
#include <memory>

#include "engine/Node.h"

namespace engine {
class Assets;
}

// The block and line segment objects of the board, with their children at the indexes the
// stroke rules use (see BlockInfo), dressed in the art catalogue's pictures.
namespace game {

// Cell pitch of the board in its own units; a block's rectangle covers one cell.
inline constexpr float kCellSize = 100.0f;

// Children: 0 mesh, 1 cube (hint mark with its number label), 2 held highlight,
// 3 prop icon, 4 key icon.
std::unique_ptr<engine::Node> BuildPathBlock(engine::Assets& assets);
// Children: 0 mesh, 1 cube, 2 held highlight, 3 start marker, 4 prop icon.
std::unique_ptr<engine::Node> BuildOriginBlock(engine::Assets& assets);
// Pivot at the newer block; child 0 is the rectangle that runs along local -y. The
// rectangle is turned a quarter so its length is its width, the axis along which the
// stroke picture stretches.
std::unique_ptr<engine::Node> BuildLineSegment(engine::Assets& assets);

}  // namespace game
