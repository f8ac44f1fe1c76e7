/*
 * Pays out a hint by numbering solution steps on the board's blocks. GrantTip chooses the range
 * from the hub's tipType and from how much is already drawn, then TipBlock clears the stroke,
 * marks the blocks and charges one tip. tipType moves from None to All, directly or through Half,
 * so a half hint is followed by its other half.
 */
#include "game/TipHint.h"

#include "engine/ColorContrast.h"
#include "engine/Log.h"
#include "engine/gfx/Text.h"
#include "foundation/PrefKeys.h"
#include "game/BlockInfo.h"
#include "game/GameManager.h"

namespace game {

namespace {

BlockInfo* InfoOf(engine::Node* block) {
    return block ? block->GetComponent<BlockInfo>() : nullptr;
}

void ClearStroke(GameManager& hub) {
    // Runs from the end so that pop_back drops the block just handled, and RemoveLine(k) is called
    // while that entry is still in the list.
    for (int k = static_cast<int>(hub.selectBlock.size()) - 1; k >= 0; --k) {
        engine::Node* block = hub.selectBlock[static_cast<size_t>(k)];
        if (BlockInfo* info = InfoOf(block)) {
            info->SetColor(hub.originColor);
            info->isSelect = false;
            info->ZoomAni();
            info->SetTipNumberShown(true);
        }
        if (k > 0) {
            hub.RemoveLine(k);
        } else if (engine::Node* held = block->Child(BlockInfo::kHeldChild)) {
            held->SetActive(false);
        }
        hub.selectBlock.pop_back();
    }
    engine::Log::Info("选中：" + std::to_string(hub.selectBlock.size()));
}

}  // namespace

// With n = 7, h is 3: the front part numbers children 7 down to 4 as 1 to 4, and the back part
// children 3 down to 1 as 5 to 7. Child 0 is in no span.
TipSpan TipSpanFor(TipRange range, int n) {
    const int h = n / 2;
    switch (range) {
        case TipRange::FrontPart:
            return {n, h + 1, 1};
        case TipRange::BackPart:
            return {h, 1, n - h + 1};
        case TipRange::All:
            break;
    }
    return {n, 1, 1};
}

TipOutcome GrantTip(GameManager& hub) {
    hub.TriggerShake(true);
    const int n = static_cast<int>(hub.dataMsg.blockIndex.size());
    const int drawn = static_cast<int>(hub.selectBlock.size());
    switch (hub.tipType) {
        case TipType::None:
            // TipBlock empties selectBlock, so the count was taken beforehand. With 10 steps, 3
            // drawn blocks give 9 <= 10 and a half hint; 4 give 12 and the whole solution.
            if (3 * drawn <= n) {
                hub.tipType = TipType::Half;
                TipBlock(hub, TipRange::FrontPart);
                return {true, false, true};
            }
            hub.tipType = TipType::All;
            TipBlock(hub, TipRange::All);
            return {true, true, false};
        case TipType::Half:
            hub.tipType = TipType::All;
            TipBlock(hub, TipRange::BackPart);
            return {true, true, false};
        case TipType::All:
            break;
    }
    return {};
}

void TipBlock(GameManager& hub, TipRange range) {
    ClearStroke(hub);
    const int n = static_cast<int>(hub.dataMsg.blockIndex.size());
    const TipSpan span = TipSpanFor(range, n);
    int label = span.firstLabel;
    // The label advances even when a block is skipped, so the remaining blocks keep their true
    // step numbers.
    for (int child = span.highChild; child >= span.lowChild; --child, ++label) {
        engine::Node* block = hub.blockParent ? hub.blockParent->Child(static_cast<size_t>(child)) : nullptr;
        BlockInfo* info = InfoOf(block);
        if (!info || !info->cube || !info->cube->Child(0)) {
            engine::Log::Error("提示: board child " + std::to_string(child) + " has no hint mark");
            continue;
        }
        engine::Node* mark = info->cube->Child(0);
        info->SetTipMarkShown(true);
        info->SetTipNumberShown(true);
        mark->SetColor(hub.blockColor);
        if (engine::Node* number = mark->Child(0)) {
            if (auto* text = number->GetComponent<engine::Text>()) text->SetText(std::to_string(label));
            // Dark or white, whichever reads on the level's colour.
            number->SetColor(engine::ReadableInk(hub.blockColor));
        }
    }
    // One tip per call, however many blocks were numbered, and stored at once.
    hub.tipCount -= 1;
    Set(hub.Prefs(), PrefKeys::TipCount, hub.tipCount);
}

}  // namespace game
