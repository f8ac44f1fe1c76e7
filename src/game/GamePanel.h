#pragma once
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "game/Hooks.h"
#include "ui/QUIBase.h"

namespace engine {
class Assets;
}

namespace game {

class GameManager;

// The board: builds the loaded layout from pooled blocks and slides it in and out.
class GamePanel : public ui::QUIBase {
  public:
    using BlockAsset = std::function<std::unique_ptr<engine::Node>()>;

    // Builds the panel object (background, start area, board frame) under parent; its
    // blocks take their pictures from assets.
    static engine::Node* Build(engine::Node& parent, engine::Assets& assets);

    engine::Node* blockParent = nullptr;
    engine::Node* lineParent = nullptr;
    engine::Node* moveParent = nullptr;
    BlockAsset pathBlock;
    BlockAsset originBlock;
    engine::Node* bg = nullptr;
    int row = 0;
    int col = 0;
    const int interval = 100;
    const int point_offest = -250;

    void OnEnter() override;
    void OnExit() override;

    // Local position in blockParent of a cell of the loaded level.
    engine::Vec2 CellPosition(int cell);

  private:
    void SetBlocks();
    void StarMovePanel();
    // A pooled block prepared for reuse, or a new one from the path block asset.
    engine::Node* TakeBlock(bool destination);
    void Place(engine::Node* block, int cell);

    GameManager* hub_ = nullptr;
    MulticastHook<>::Token buildToken_ = 0;
    MulticastHook<>::Token slideToken_ = 0;
};

}  // namespace game
