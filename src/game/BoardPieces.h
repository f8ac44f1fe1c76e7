#pragma once
#include <memory>

#include "engine/Node.h"

// The block and line segment objects of the board, with their children at the indexes the
// stroke rules use (see BlockInfo). Drawn procedurally for now.
namespace game {

// Cell pitch of the board in its own units; a block's rectangle covers one cell.
inline constexpr float kCellSize = 100.0f;

// Children: 0 mesh, 1 cube (hint mark with its number label), 2 held highlight,
// 3 prop icon, 4 key icon.
std::unique_ptr<engine::Node> BuildPathBlock();
// Children: 0 mesh, 1 cube, 2 held highlight, 3 start marker, 4 prop icon.
std::unique_ptr<engine::Node> BuildOriginBlock();
// Pivot at the newer block; child 0 is the rectangle that runs along local -y.
std::unique_ptr<engine::Node> BuildLineSegment();

}  // namespace game
