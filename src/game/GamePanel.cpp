/*
 * Creates the board's node tree once and fills it from the hub's dataMsg each time StarAct fires.
 * While the panel is entered it has two subscriptions: SetBlocks places the blocks, and
 * StarMovePanel slides the frame in and then opens play. Blocks come from the hub's pool first and
 * from the asset functions only when it is empty; the hub puts them back when a level is left. The
 * frame and its parents are shared with the hub, which draws lines in them and slides the board
 * out.
 */
#include "game/GamePanel.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "game/BlockInfo.h"
#include "game/BoardPieces.h"
#include "game/GameManager.h"
#include "game/StartArea.h"
#include "game/art/Art.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace game {

namespace {

// The board is laid out in cells of 100 and drawn this much larger on the 1080-wide screen,
// below the HUD and above the hint button.
constexpr float kBoardScale = 1.55f;
// Six cells of 100. Scaled by 1.55 the board is 930 wide.
constexpr float kBoardSpan = 600.0f;
constexpr float kBoardY = -150.0f;

// Copies the parent's size at the time of the call, so the parent must have been sized before.
engine::Node* Stretched(engine::Node* parent, const char* name) {
    engine::Node* node = parent->CreateChild(name);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSize(parent->Size());
    return node;
}

// For block nodes only: the component is dereferenced without a check.
BlockInfo& Info(engine::Node* block) {
    return *block->GetComponent<BlockInfo>();
}

}  // namespace

engine::Node* GamePanel::Build(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("GamePanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<GamePanel>();
    panel->UIType = ui::QUITYPE::GamePanel;
    panel->UILevelType = ui::QUILEVELTYPE::Main;
    panel->UIOutType = ui::QUIOUTTYPE::Hide;
    panel->SiblingIndex = 1;
    // Both functions keep a reference to assets and run later, whenever a block is needed, so
    // assets must outlive the panel.
    panel->pathBlock = [&assets] { return BuildPathBlock(assets); };
    panel->originBlock = [&assets] { return BuildOriginBlock(assets); };

    panel->bg = Stretched(root, "bg");
    art::BuildPlayField(panel->bg);
    engine::Node* startArea = Stretched(root, "startArea");
    startArea->SetRaycastTarget(true);
    startArea->AddComponent<StartArea>();

    engine::Node* frame = startArea->CreateChild("moveParent");
    frame->SetSize({kBoardSpan, kBoardSpan});
    frame->SetLocalScale(kBoardScale);
    // The first board slides in from the right like every later one.
    frame->SetLocalPosition({kBoardSpan * kBoardScale / 2 + engine::kDesignWidth, kBoardY});
    panel->moveParent = frame;

    engine::Node* plate = frame->CreateChild("plate");
    // 10 units of margin on each side of the cells.
    plate->SetSize({kBoardSpan + 20, kBoardSpan + 20});
    plate->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 36);
    plate->SetColor({1, 1, 1, 0.22f});
    panel->blockParent = frame->CreateChild("blockParent");
    panel->blockParent->SetSize({kBoardSpan, kBoardSpan});
    panel->lineParent = frame->CreateChild("lineParent");
    panel->lineParent->SetSize({kBoardSpan, kBoardSpan});
    return root;
}

void GamePanel::OnEnter() {
    QUIBase::OnEnter();
    hub_ = ui::Required<GameManager>("GamePanel");
    // Without the hub no board is ever built here: the hooks below are what calls the rest.
    if (!hub_) return;
    // Building is registered ahead of sliding, since the frame should carry the new blocks when it
    // moves in. The tokens let OnExit take both off again; otherwise entering a second time would
    // build each board twice.
    buildToken_ = hub_->StarAct.Add([this] { SetBlocks(); });
    slideToken_ = hub_->StarAct.Add([this] { StarMovePanel(); });
    hub_->lineParent = lineParent;
    hub_->moveParent = moveParent;
    hub_->blockParent = blockParent;
    // Hidden homes of the pools, unless the scene already gave the hub some.
    for (engine::Node** pool : {&hub_->cycleBlocksParent, &hub_->cycleLineParent}) {
        // On a later entry the hub still holds the pools made here, so they and their blocks are
        // kept.
        if (*pool) continue;
        *pool = GetNode()->CreateChild(pool == &hub_->cycleBlocksParent ? "cycleBlocksParent"
                                                                        : "cycleLineParent");
        (*pool)->SetActive(false);
    }
}

void GamePanel::OnExit() {
    QUIBase::OnExit();
    if (!hub_) return;
    hub_->StarAct.Remove(buildToken_);
    hub_->StarAct.Remove(slideToken_);
}

// Numbers cells row by row; despite its name, msg.row is the count of cells in one row. With width
// 6 and zero offsets, cell 21 is row 3, column 3, so x and y are both 3 * 100 - 250 = 50. The
// members row and col are overwritten on every call.
engine::Vec2 GamePanel::CellPosition(int cell) {
    const LevelDataMsg& msg = hub_->dataMsg;
    // A width of 0 would divide by zero below.
    const int width = msg.row > 0 ? msg.row : 1;
    row = cell / width;
    col = cell % width;
    return {(msg.xOffset + static_cast<float>(col)) * interval + point_offest,
            (msg.yOffset + static_cast<float>(row)) * interval + point_offest};
}

// Name, blockId and position are set together, because a pooled block still carries those of its
// former cell.
void GamePanel::Place(engine::Node* block, int cell) {
    block->SetName(std::to_string(cell));
    Info(block).blockId = cell;
    block->SetLocalPosition(CellPosition(cell));
}

engine::Node* GamePanel::TakeBlock(bool destination) {
    engine::Node* block = nullptr;
    if (!hub_->cycleBlocks.empty()) {
        block = hub_->cycleBlocks.front();
        hub_->cycleBlocks.erase(hub_->cycleBlocks.begin());
        BlockInfo& info = Info(block);
        // A reused block may come straight from a finished stroke, so its selection, colour and
        // hint mark are reset.
        info.isSelect = false;
        info.SetColor(hub_->originColor);
        info.SetTipMarkShown(false);
        block->SetParent(blockParent);
        // SetBlocks calls SetKey on each path block but not on the destination, so a key left from
        // earlier use is cleared here.
        if (destination) {
            if (engine::Node* held = block->Child(BlockInfo::kHeldChild)) held->SetActive(false);
            info.SetKey(false);
        }
    } else {
        block = blockParent->AddChild(pathBlock());
        Info(block).SetColor(hub_->originColor);
    }
    // New and reused blocks are both listed, which is how ClearLevelCycle finds them for the pool.
    hub_->blocks.push_back(block);
    return block;
}

void GamePanel::SetBlocks() {
    const LevelDataMsg& msg = hub_->dataMsg;
    const std::vector<int>& cells = msg.blockIndex;
    if (cells.empty()) {
        engine::Log::Error("SetBlocks: the layout has no start cell; no board built");
        return;
    }
    hub_->row = msg.row;
    hub_->col = msg.col;
    // Created once and moved for each level. It has to be added before the first TakeBlock, since
    // HideTipMarks skips child 0 as the start block.
    if (!hub_->blockOrigin) hub_->blockOrigin = blockParent->AddChild(originBlock());

    Place(TakeBlock(true), msg.destIndex);

    const int n = static_cast<int>(cells.size());
    const bool keyDue = hub_->Ports().keys->GenerateKey(hub_->levelIndex);
    // Picks one of the path blocks, excluding the start at n - 1. With four cells the index is 0
    // to 2; -1 matches no block, so no key is shown.
    const int keyAt = keyDue && hub_->cashOutMode == CashOutMode::Keys ? hub_->Rand().Range(0, n - 1) : -1;
    // The last entry is the start cell and is left out. The list 20, 14, 15, 16 with destination
    // 21 gives path blocks at 20, 14 and 15, and the start at 16.
    for (int i = 0; i <= n - 2; ++i) {
        engine::Node* block = TakeBlock(false);
        Place(block, cells[i]);
        Info(block).SetKey(i == keyAt);
    }

    engine::Node* origin = hub_->blockOrigin;
    BlockInfo& start = Info(origin);
    if (engine::Node* marker = origin->Child(BlockInfo::kStartMarkerChild)) {
        marker->SetColor(hub_->blockColor);
        marker->SetActive(true);
    }
    start.SetColor(hub_->originColor);
    if (engine::Node* held = origin->Child(BlockInfo::kHeldChild)) held->SetActive(false);
    start.isSelect = false;
    Place(origin, cells[n - 1]);
}

void GamePanel::StarMovePanel() {
    hub_->Ports().sound->PlaySFX("start");
    // The callback holds the hub and not the panel, so it uses no panel member when the slide
    // ends.
    GameManager* hub = hub_;
    GetNode()
        ->GetWorld()
        ->Tweens()
        .LocalMoveX(moveParent, 0.0f, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([hub] {
            // Set only on arrival, so isStart stays false while the board is still moving.
            hub->isStart = true;
            hub->btnClick = true;
            hub->firstSlider = true;
            // The tutorial of the first two levels; the first drag closes it.
            if (hub->levelIndex == 1 || hub->levelIndex == 2) hub->UI().OpenUI(ui::QUITYPE::GuidancePanel);
            hub->boxPlanInit.Fire();
        });
}

}  // namespace game
