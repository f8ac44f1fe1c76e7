/*
 * Runs the level cycle: loads a layout and a colour, fires StarAct so that the board is built, and
 * clears the board again after a win. At launch StarGame does this once the panels are open; later
 * NextLevel saves the new level number, slides the old board out and ends in ClearLevelCycle,
 * which loads and fires again. Blocks and line segments are not destroyed between levels but moved
 * to the cycle lists and reused. The stroke methods keep selectLine in stroke order, which
 * RemoveLine depends on.
 */
#include "game/GameManager.h"

#include <cstdio>

#include "config/AmazonPoints.h"
#include "config/DollarBalance.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"
#include "game/BlockColor.h"
#include "game/BlockInfo.h"
#include "game/ReadJsonDataManager.h"
#include "game/StartupRecovery.h"
#include "level/LevelLoad.h"
#include "ui/QUIManager.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

namespace {

// Played when not even the first level file of a run can be read, so the player is never
// left without a board: a short snake through the middle of a 6 x 6 grid.
LevelDataMsg FallbackLevel() {
    // With six cells to a row the snake runs 16, 15, 14, 20, 21, each cell touching the next. The
    // start is the last entry of the list, and the destination is passed separately.
    return LevelDataMsg(0, 6, 6, 21, {20, 14, 15, 16});
}

// Unit vector between two points. Equal points give the zero vector instead of a division by zero.
engine::Vec2 Direction(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    const float length = d.Length();
    return length > 0 ? d / length : engine::Vec2{};
}

}  // namespace

GameManager::GameManager(Services services, GamePorts ports) : services_(services), ports_(ports) {}

void GameManager::Awake() {
    MigrateOldBalance(Prefs());
    config::SalvageDollarBalance(Prefs());
    config::SalvageAmazonPoints(Prefs());
}

void GameManager::Start() {
    // The carry-over comes before the stored level is read, so a level number it writes is the one
    // loaded on the next line.
    RecoverSettlement(Prefs(), levelIndex, ports_.moneyMode->NetGainSwitch());
    levelIndex = StoredLevelIndex(Prefs(), levelIndex);
    tipCount = Get(Prefs(), PrefKeys::TipCount, tipCount);
    if (editManager) editManager->SetActive(mode == Mode::Edit);
    if (mode != Mode::Edit) {
        if (openEntryScreen) {
            openEntryScreen();
        } else {
            EnterGameDirectly();
        }
    }
    ports_.orientation->SetFollowRotation(Get(Prefs(), PrefKeys::ScreenRotation) != 0);
}

void GameManager::EnterGameDirectly() {
    // The panels open first because GamePanel subscribes to StarAct on entering; StarGame fired
    // earlier would build no board.
    UI().OpenUI(ui::QUITYPE::GamePanel);
    UI().OpenUI(ui::QUITYPE::TitlePanel);
    StarGame();
}

void GameManager::StarGame() {
    // The board slides in under the HUD's start face (the HUD sets it too when it opens).
    panelType = PanelType::Start;
    TitleAct.Fire();
    // Layout and colour must both be ready before StarAct fires: its subscribers read dataMsg for
    // the cells and blockColor for the start marker.
    ReadData(levelIndex);
    GetBlockColor();
    StarAct.Fire();
}

void GameManager::ReadData(int levelId) {
    // The daily check precedes the analytics call, so the reel count reported is the one left
    // after the check.
    ports_.daily->RefreshData();
    ports_.analytics->GameStart(levelIndex, Get(Prefs(), PrefKeys::TodayReels));
    // The level number the player sees and the number of the file can differ, so levelIndex may go
    // past the files that exist.
    const int fileNumber = LevelFileNumber(levelId, totalLevel, circulationStart);
    engine::Log::Info("实际关卡" + std::to_string(fileNumber));
    path = LevelFilePath(fileNumber);
    const std::string text = services_.reader.getTextForStreamingAssets(path);
    if (std::optional<LevelDataMsg> msg = LoadPlayableLevel(text, path)) {
        dataMsg = std::move(*msg);
    } else if (HasLayout()) {
        engine::Log::Error("Level " + std::to_string(levelId) +
                           " has no playable layout; the previous board is played again");
    } else {
        engine::Log::Error("Level " + std::to_string(levelId) +
                           " has no playable layout; a built-in board is played");
        dataMsg = FallbackLevel();
    }
}

void GameManager::GetBlockColor() {
    // The result is used directly as an index, so the upper bound of Range has to be exclusive.
    const NamedColor& chosen = BlockColor::All()[Rand().Range(0, BlockColor::kCount)];
    blockColor = chosen.color;
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", blockColor.r, blockColor.g, blockColor.b,
                  blockColor.a);
    engine::Log::Info(std::string("方块选色：") + text);
}

void GameManager::NextLevel() {
    {
        // Clearing the settlement and advancing land together, or the settled level would be
        // played and paid again.
        PrefGroup advance(Prefs());
        Set(Prefs(), PrefKeys::IntoSettlement, 0);
        Set(Prefs(), PrefKeys::LevelIndex, NextLevelNumber(levelIndex));
        advance.Commit();
    }
    tipType = TipType::None;
    HideTipMarks();
    panelType = PanelType::Start;
    SetTopAct.Fire();
    // The saved value above was computed from the same old levelIndex, so memory and preferences
    // agree. The change comes before TitleAct, so its listener sees the new number.
    levelIndex = NextLevelNumber(levelIndex);
    TitleAct.Fire();
    EndMovePanel();
}

void GameManager::EndMovePanel() {
    // Without a board frame there is nothing to slide, so the next level is loaded at once.
    if (!moveParent) {
        ClearLevelCycle();
        return;
    }
    const float w = moveParent->Size().x * moveParent->LocalScale().x;
    // Half the scaled width plus a full screen. For the 600 wide frame at scale 1.55 that is 465 +
    // 1080 = 1545.
    const float out = w / 2 + services_.screenWidth;
    World().Tweens().LocalMoveX(moveParent, -out, 0.3f).SetEase(engine::Ease::InBack).OnComplete([this, out] {
        // The frame left on the left side; it jumps to the right while out of sight, so the new
        // board comes in from there.
        moveParent->SetLocalX(out);
        ClearLevelCycle();
    });
}

// Returns the old board to the pools, then loads and announces the next level. The pools must be
// filled before StarAct fires, because the rebuild takes its blocks from them. The start block is
// not in blocks, so it stays under blockParent.
void GameManager::ClearLevelCycle() {
    selectBlock.clear();
    for (engine::Node* block : blocks) {
        block->SetParent(cycleBlocksParent);
        cycleBlocks.push_back(block);
    }
    blocks.clear();
    for (engine::Node* line : selectLine) {
        line->SetParent(cycleLineParent);
        cycleLine.push_back(line);
    }
    selectLine.clear();
    ReadData(levelIndex);
    GetBlockColor();
    StarAct.Fire();
}

void GameManager::TriggerShake(bool boo) {
    _shake = boo ? 10 : 1;
    // A stored 0 means vibration is on. _shake is updated either way.
    if (Get(Prefs(), PrefKeys::Shake) == 0) ports_.vibrator->Vibrate(_shake);
    engine::Log::Debug("触发震动！！");
}

void GameManager::HideTipMarks() {
    if (!blockParent) return;
    // Child 0 is the start block, which SetBlocks adds before the others.
    for (size_t i = 1; i < blockParent->ChildCount(); ++i) {
        if (auto* info = blockParent->Child(i)->GetComponent<BlockInfo>()) info->SetTipMarkShown(false);
    }
}

void GameManager::CreationLine(engine::Vec2 origin, engine::Vec2 destination) {
    engine::Node* segment = nullptr;
    if (!cycleLine.empty()) {
        segment = cycleLine.front();
        cycleLine.erase(cycleLine.begin());
        segment->SetParent(lineParent);
    } else if (lineSegmentAsset) {
        segment = lineParent->AddChild(lineSegmentAsset());
    } else {
        engine::Log::Error("No line segment asset; the stroke is drawn without lines");
        return;
    }
    segment->SetLocalPosition(origin);
    segment->SetLocalScale(1.0f);
    const engine::Vec2 d = Direction(origin, destination);
    // For the four axis directions this gives: right 90, left -90, up 180, down 0. For example d =
    // (0, -1) gives -1 * (-90 + 90) = 0. It holds only for origin and destination in one row or
    // column.
    segment->SetLocalRotation(90 * d.x + d.y * (90 * d.y + 90));
    // One cell long; it overshoots to 110 as it appears. The rectangle's width is its length.
    if (engine::Node* rect = segment->Child(0)) {
        const float thickness = rect->Size().y;
        World()
            .Tweens()
            .SizeTo(rect, {110, thickness}, 0.1f)
            .OnComplete([this, h = rect->Handle(), thickness] {
                if (engine::Node* r = h.Get()) World().Tweens().SizeTo(r, {100, thickness}, 0.1f);
            });
    }
    selectLine.push_back(segment);
}

void GameManager::RemoveLine(int removeBlockIndex) {
    // The first block of a stroke has no segment, so the segment ending at position 3 is
    // selectLine[2], and position 0 is rejected.
    const int at = removeBlockIndex - 1;
    if (at < 0 || at >= static_cast<int>(selectLine.size())) {
        engine::Log::Error("RemoveLine: no segment ends at stroke position " +
                           std::to_string(removeBlockIndex));
        return;
    }
    engine::Node* segment = selectLine[at];
    segment->SetParent(cycleLineParent);
    cycleLine.push_back(segment);
    selectLine.erase(selectLine.begin() + at);
}

void GameManager::DerminusRotate(engine::Node* _obj, engine::Vec2 origin, engine::Vec2 destination) {
    // Play stops before the animation and the panels start; StarMovePanel sets isStart again when
    // the next board has arrived.
    isStart = false;
    tipType = TipType::None;
    HideTipMarks();
    const engine::Vec2 d = Direction(origin, destination);
    // A vertical or horizontal direction makes the sum 1 or -1, so the block turns half a circle
    // one way or the other. The rotation is then put back to 0, so a pooled block does not carry
    // it into the next level.
    World()
        .Tweens()
        .Rotate(_obj, 180 * (d.x + d.y), 1.0f, engine::RotateMode::Fast)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([h = _obj->Handle()] {
            if (engine::Node* n = h.Get()) n->SetLocalRotation(0);
        });
    emojiType = EmojiType::Happy;
    UI().OpenUI(ports_.moneyMode->NetGainSwitch() ? ui::QUITYPE::EmojiPanel
                                                  : ui::QUITYPE::NoRewardSettlementPanel);
    SadToHappy.Fire();
    boxPlan.Fire();
}

}  // namespace game
