/*
 * Turns pointer events on one block into changes of the path the player draws, kept in the hub's
 * selectBlock and shared by the blocks. Entering a block starts the path, extends it, rewinds it
 * or is refused; lifting on a lone start block can cancel it. A block's blockIndex is its place in
 * that path, which rewinding relies on. Selecting also triggers the block's prop, its key and, on
 * the last block, the win.
 */
#include "game/BlockInfo.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "level/LevelAdjacency.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace game {

namespace {

BlockInfo* Info(engine::Node* block) {
    return block ? block->GetComponent<BlockInfo>() : nullptr;
}

}  // namespace

GameManager* BlockInfo::Hub() const {
    return ui::Required<GameManager>("BlockInfo");
}

// In Game mode a block reacts only while the level runs; in any other mode only while the left Alt
// key is held.
bool BlockInfo::AcceptsInput() const {
    const GameManager* hub = Hub();
    if (!hub) return false;
    if (hub->mode == Mode::Game) return hub->isStart;
    return GetWorld() && GetWorld()->Keys().IsDown("LALT");
}

// Compares with the end of the path only, so a block beside an earlier part of it does not count.
// False on an empty path, which lets Select read the last block without checking.
bool BlockInfo::IsSelectCurBlock() const {
    const GameManager* hub = Hub();
    if (!hub) return false;
    if (hub->selectBlock.empty()) return false;
    const BlockInfo* end = Info(hub->selectBlock.back());
    return end && IsAdjacent(end->blockId, blockId, hub->row, hub->col);
}

void BlockInfo::OnPointerEnter(const engine::PointerEvent&) {
    const GameManager* hub = Hub();
    if (!hub || !AcceptsInput()) return;
    if (isSelect) {
        ReturnBlock();
        return;
    }
    // A start block entered while a path exists is ignored without a refusal.
    if (blockType == BlockType::Origin) {
        if (hub->selectBlock.empty()) FirstBlockClick();
        return;
    }
    if (IsSelectCurBlock()) {
        Select();
    } else if (hub->mode == Mode::Game) {
        Refuse();
    }
}

void BlockInfo::Select() {
    GameManager* hub = Hub();
    if (!hub) return;
    // Must be read before the push below, after which the last entry is this block itself.
    engine::Node* previous = hub->selectBlock.back();
    isSelect = true;
    hub->selectBlock.push_back(GetNode());
    SetTipNumberShown(false);
    SetColor(hub->blockColor);
    if (objImg) objImg->SetActive(false);
    blockIndex = static_cast<int>(hub->selectBlock.size()) - 1;
    ZoomAni();
    const engine::Vec2 origin = GetNode()->LocalPosition();
    const engine::Vec2 destination = previous->LocalPosition();
    hub->CreationLine(origin, destination);
    hub->TriggerShake(true);
    // Tested before it is set below, so the sound depends on what earlier events left; a press on
    // this block clears it.
    if (m_isSlide) {
        hub->Ports().sound->PlaySFX("Slide");
        if (hub->firstSlider) {
            hub->Ports().analytics->ConnectionCube(hub->levelIndex);
            hub->firstSlider = false;
        }
    } else {
        hub->Ports().sound->PlaySFX("hit");
    }
    m_isSlide = true;
    Prop();
    // The editor's grid has no level to win.
    if (hub->mode == Mode::Game && hub->selectBlock.size() == hub->dataMsg.blockIndex.size() + 1) {
        // The path also holds the start block, hence the one extra: with 8 entries in blockIndex
        // the win comes at 9 selected blocks.
        hub->DerminusRotate(GetNode(), origin, destination);
        hub->TriggerShake(true);
        hub->Ports().sound->PlaySFX("win");
    }
    if (isKey) {
        // Cleared first, so selecting the block again after a rewind gives no second key.
        SetKey(false);
        const engine::Vec2 world = GetNode()->WorldPosition();
        hub->Ports().keySink->AddKey(world.x, world.y);
    }
}

void BlockInfo::Refuse() {
    GameManager* hub = Hub();
    if (!hub) return;
    isEmoji = true;
    engine::Log::Debug("不可点击");
    hub->emojiType = EmojiType::Sad;
    hub->UI().OpenUI(ui::QUITYPE::EmojiPanel);
    hub->TriggerShake(true);
}

void BlockInfo::FirstBlockClick() {
    GameManager* hub = Hub();
    if (!hub) return;
    isSelect = true;
    hub->selectBlock.push_back(GetNode());
    SetTipNumberShown(false);
    SetColor(hub->blockColor);
    if (objImg) objImg->SetActive(false);
    blockIndex = 0;
    ShowChild(kHeldChild, true);
    ZoomAni();
    hub->TriggerShake(true);
    hub->Ports().sound->PlaySFX("hit");
    if (GetWorld()) GetWorld()->Routines().Start(GetNode(), CountDown());
    Prop();
}

// Holds m_clear false for 0.2 s after the start is selected; a lift within that time leaves the
// start in place.
engine::Routine BlockInfo::CountDown() {
    m_clear = false;
    engine::Log::Debug("改变值:False");
    co_await engine::Wait(0.2f);
    m_clear = true;
    engine::Log::Debug("改变值:True");
}

// Cuts the path back so that this block is its end. On the current end nothing is removed, but the
// shake and sound still play.
void BlockInfo::ReturnBlock() {
    GameManager* hub = Hub();
    if (!hub) return;
    engine::Log::Debug("RRRR");
    const size_t p = static_cast<size_t>(blockIndex);
    while (hub->selectBlock.size() > p + 1) {
        // Erasing shifts the rest down, so the next one to remove is at p + 1 again. With 5 blocks
        // and blockIndex 1, index 2 is erased three times and 2 blocks remain.
        BlockInfo* removed = Info(hub->selectBlock[p + 1]);
        m_isreturn = true;
        removed->SetColor(hub->originColor);
        removed->isSelect = false;
        removed->ZoomAni();
        removed->SetTipNumberShown(true);
        hub->selectBlock.erase(hub->selectBlock.begin() + static_cast<long>(p) + 1);
        hub->RemoveLine(static_cast<int>(p) + 1);
        SetTipNumberShown(true);
    }
    hub->TriggerShake(true);
    hub->Ports().sound->PlaySFX("return");
    // Set only when this call removed something and just the start is left; it lets the coming
    // exit cancel the start.
    if (m_isreturn && hub->selectBlock.size() == 1) m_removeFirst = true;
    m_isreturn = false;
}

void BlockInfo::CancelStart() {
    GameManager* hub = Hub();
    if (!hub) return;
    isSelect = false;
    SetColor(hub->originColor);
    std::erase(hub->selectBlock, GetNode());
    SetTipNumberShown(true);
    ShowChild(kStartMarkerChild, true);
    ShowChild(kHeldChild, false);
    ZoomAni();
    hub->TriggerShake(true);
    hub->Ports().sound->PlaySFX("return");
}

void BlockInfo::OnPointerDown(const engine::PointerEvent&) {
    m_isSlide = false;
}

void BlockInfo::OnPointerUp(const engine::PointerEvent&) {
    isEmoji = false;
    const GameManager* hub = Hub();
    if (!hub) return;
    // With one block in the path and this one selected, this is the start.
    if (hub->selectBlock.size() == 1 && hub->isStart && isSelect && m_clear) CancelStart();
}

void BlockInfo::OnPointerExit(const engine::PointerEvent& event) {
    isEmoji = false;
    const GameManager* hub = Hub();
    if (!hub) return;
    // A lifted finger leaves the block while still over it; a moving one is over something
    // else by then. Only the lift may cancel the start.
    const engine::Node* over = event.hovered;
    const bool released = over && (over == GetNode() || over->IsChildOf(GetNode()));
    if (released && hub->selectBlock.size() == 1 && hub->isStart && isSelect && m_clear && m_removeFirst) {
        CancelStart();
    }
    // Cleared on every exit, so a rewind to the start counts only for the exit that follows it.
    m_removeFirst = false;
}

void BlockInfo::Prop() {
    GameManager* hub = Hub();
    if (!hub) return;
    ui::QUIManager& manager = hub->UI();
    switch (blockPropType) {
        case BlockPropType::Money:
            manager.OpenUI(ui::QUITYPE::GetUsdPanel);
            break;
        case BlockPropType::Amazon:
            manager.OpenUI(ui::QUITYPE::GetAmazonPanel);
            break;
        case BlockPropType::Debris:
            manager.OpenUI(ui::QUITYPE::GetDebrisPanel);
            break;
        case BlockPropType::None:
            return;
    }
    // Spent once opened: selecting the block again opens no second panel.
    blockPropType = BlockPropType::None;
}

// Grows to 1.1 in 0.1 s, then returns to 1.0 in 0.05 s, one after the other.
void BlockInfo::ZoomAni() {
    engine::World* world = GetWorld();
    if (!world) return;
    auto& tweens = world->Tweens();
    engine::Sequence zoom = tweens.CreateSequence(GetNode());
    zoom.Append(tweens.Scale(GetNode(), 1.1f, 0.1f).SetEase(engine::Ease::OutQuad))
        .Append(tweens.Scale(GetNode(), 1.0f, 0.05f).SetEase(engine::Ease::InQuad));
}

void BlockInfo::SetColor(engine::Color color) {
    if (blockMat) blockMat->SetColor(color);
}

void BlockInfo::SetTipMarkShown(bool shown) {
    if (engine::Node* mark = cube ? cube->Child(0) : nullptr) mark->SetActive(shown);
}

// The number sits one level below the mark, as its first child; a block lacking either is left
// alone.
void BlockInfo::SetTipNumberShown(bool shown) {
    engine::Node* mark = cube ? cube->Child(0) : nullptr;
    if (engine::Node* number = mark ? mark->Child(0) : nullptr) number->SetActive(shown);
}

void BlockInfo::SetKey(bool key) {
    isKey = key;
    if (KeyObj) KeyObj->SetActive(key);
}

void BlockInfo::ShowChild(int index, bool shown) {
    if (engine::Node* child = GetNode()->Child(static_cast<size_t>(index))) child->SetActive(shown);
}

}  // namespace game
