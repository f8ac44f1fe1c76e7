/*
 * Builds the node trees for the two kinds of block and for the line segment between blocks.
 * BuildCommon makes the children that both blocks share, then each builder appends its own, so the
 * order of the CreateChild and AddImage calls decides the child indexes that the stroke rules rely
 * on. A new child may therefore only go after the existing ones. The BlockInfo on the root keeps
 * plain pointers into its own tree, and the caller owns that tree through the returned unique_ptr.
 */
#include "game/BoardPieces.h"

#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "game/BlockInfo.h"
#include "game/art/Art.h"

namespace game {

namespace {

// Thickness of the rectangle and also the size of the cap and the joint, so the round ends match
// the line's edges.
constexpr float kLineWidth = 24.0f;

engine::Node* AddImage(engine::Node* parent, const char* name, engine::Assets& assets, const char* path,
                       engine::Vec2 size) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSize(size);
    node->AddComponent<engine::Image>(assets.GetTexture(path));
    return node;
}

// Children 0 to 2, shared by both kinds of block.
BlockInfo* BuildCommon(engine::Node& block, engine::Assets& assets) {
    block.SetSize({kCellSize, kCellSize});
    block.SetRaycastTarget(true);
    auto* info = block.AddComponent<BlockInfo>();
    // Must be the first child made, as the mesh belongs at index 0.
    info->blockMat = AddImage(&block, "mesh", assets, art::kBlock, {kCellSize, kCellSize});

    info->cube = block.CreateChild("cube");
    engine::Node* mark = info->cube->CreateChild("tipMark");
    mark->SetSize({44, 44});
    auto* markImage = mark->AddComponent<engine::Image>();
    markImage->SetShape(engine::ImageShape::Circle);
    mark->SetColor({1, 1, 1, 0.9f});
    engine::Node* number = mark->CreateChild("tipNumber");
    number->SetSize({44, 44});
    number->SetColor({0.35f, 0.30f, 0.45f, 1});
    auto* label = number->AddComponent<engine::Text>();
    label->SetFontSize(26);
    label->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // Hiding the mark hides the number as well, because the label is the mark's child.
    mark->SetActive(false);

    // The third child, which gives it index 2, the value of BlockInfo::kHeldChild.
    engine::Node* held = AddImage(&block, "highlight", assets, art::kHeldHighlight,
                                  {kCellSize * art::kHeldScale, kCellSize * art::kHeldScale});
    held->SetActive(false);
    return info;
}

// The icon's index depends on the caller: 3 in a path block, 4 in an origin block behind the start
// marker. Code that serves both kinds should go through info.objImg, not an index.
engine::Node* AddPropIcon(engine::Node& block, BlockInfo& info) {
    // A gold coin until the reward icons are drawn.
    info.objImg = block.CreateChild("objImg");
    info.objImg->SetSize({44, 44});
    info.objImg->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
    info.objImg->SetColor({1.0f, 0.80f, 0.25f, 1});
    info.objImg->SetActive(false);
    return info.objImg;
}

}  // namespace

std::unique_ptr<engine::Node> BuildPathBlock(engine::Assets& assets) {
    auto block = std::make_unique<engine::Node>("block");
    BlockInfo* info = BuildCommon(*block, assets);
    info->blockType = BlockType::Normal;
    AddPropIcon(*block, *info);
    info->KeyObj = AddImage(block.get(), "KeyObj", assets, art::kKey, {60, 60});
    info->KeyObj->SetActive(false);
    return block;
}

std::unique_ptr<engine::Node> BuildOriginBlock(engine::Assets& assets) {
    auto block = std::make_unique<engine::Node>("origin");
    BlockInfo* info = BuildCommon(*block, assets);
    info->blockType = BlockType::Origin;
    // Has to come before the prop icon to land on index 3, BlockInfo::kStartMarkerChild.
    AddImage(block.get(), "startMarker", assets, art::kStartMarker, {56, 56});
    AddPropIcon(*block, *info);
    return block;
}

std::unique_ptr<engine::Node> BuildLineSegment(engine::Assets& assets) {
    auto segment = std::make_unique<engine::Node>("line");
    segment->SetSize({kLineWidth, kLineWidth});
    engine::Node* rect = AddImage(segment.get(), "rect", assets, art::kLineSegment, {0, kLineWidth});
    // With the pivot in the middle of the left edge, a growing width extends the rectangle one way
    // only, away from the segment's origin. The quarter turn below points that direction down
    // local -y.
    rect->SetPivot({0.0f, 0.5f});
    rect->SetLocalRotation(-90);
    // Round ends: one at the far end that follows the rectangle as it grows, one here.
    engine::Node* cap = AddImage(rect, "cap", assets, art::kLineCap, {kLineWidth, kLineWidth});
    // Both anchors sit on the middle of the right edge, so the cap moves with the width: at width
    // 100 its anchor is 100 units from the pivot.
    cap->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    // A child of the segment and not of the rectangle, so it stays at the origin whatever the
    // length.
    AddImage(segment.get(), "joint", assets, art::kLineCap, {kLineWidth, kLineWidth});
    return segment;
}

}  // namespace game
