/*
 * Answers questions about the board by walking the children of the hub's blockParent and the hub's
 * selectBlock, without changing either. A block's cell is the blockId of its BlockInfo. Returned
 * nodes are borrowed from the board.
 */
#include "game/BoardQuery.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/gfx/Drawable.h"
#include "game/BlockInfo.h"
#include "game/GameManager.h"

namespace game {

namespace {

// The node must carry a BlockInfo; the result of GetComponent is used unchecked.
int CellOf(const engine::Node* block) {
    return block->GetComponent<BlockInfo>()->blockId;
}

}  // namespace

std::vector<int> BoardCells(const GameManager& hub) {
    std::vector<int> cells;
    if (!hub.blockParent) return cells;
    for (size_t i = 0; i < hub.blockParent->ChildCount(); ++i)
        cells.push_back(CellOf(hub.blockParent->Child(i)));
    return cells;
}

engine::Node* BlockAt(const GameManager& hub, int cell) {
    if (!hub.blockParent) return nullptr;
    for (size_t i = 0; i < hub.blockParent->ChildCount(); ++i) {
        engine::Node* block = hub.blockParent->Child(i);
        if (CellOf(block) == cell) return block;
    }
    return nullptr;
}

std::vector<engine::Node*> BlocksAt(const GameManager& hub, const std::vector<int>& cells) {
    // Entry i of this list is the cell of child i, so an offset found in it is also a child index.
    // With board cells 7, 8, 12, a request for 12 is found at offset 2 and yields Child(2). An
    // unknown cell yields a null entry, which keeps the result parallel to the request. Without a
    // blockParent the list is empty and Child is never reached.
    const std::vector<int> board = BoardCells(hub);
    std::vector<engine::Node*> blocks;
    blocks.reserve(cells.size());
    for (int cell : cells) {
        const auto at = std::find(board.begin(), board.end(), cell);
        blocks.push_back(at == board.end() ? nullptr
                                           : hub.blockParent->Child(static_cast<size_t>(at - board.begin())));
    }
    return blocks;
}

std::vector<int> StrokeCells(const GameManager& hub) {
    std::vector<int> cells;
    for (const engine::Node* block : hub.selectBlock) cells.push_back(CellOf(block));
    return cells;
}

engine::Vec2 BlockCentre(const engine::Node& block) {
    return engine::WorldToDesign(block.WorldPosition());
}

}  // namespace game
