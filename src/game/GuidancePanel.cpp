#include "game/GuidancePanel.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"
#include "game/GameManager.h"
#include "game/art/Art.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace game {

namespace {

// A pivot (y up) at a fingertip given in picture pixels (y down).
engine::Vec2 FingertipPivot(engine::Vec2 tip) {
    return {tip.x / art::kFingerSize.x, 1 - tip.y / art::kFingerSize.y};
}

// The explanation on its plate: below the HUD, which ends above the board's top row, and above
// the first levels' top blocks; the hand, hanging below its fingertip, never covers it.
engine::Node* Banner(engine::Node* root, const char* name, const char* key, engine::Assets& assets) {
    engine::Node* banner = root->CreateChild(name);
    banner->SetLocalPosition({0, 180});
    banner->SetSize({900, 130});
    banner->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 40);
    banner->SetColor({0.22f, 0.18f, 0.42f, 0.78f});
    engine::Node* label = banner->CreateChild("label");
    label->SetSize({840, 110});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    text->SetFontSize(40);
    text->SetWrap(true);
    text->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    auto* repair = label->AddComponent<LocalizationRepair>();
    repair->Key = key;
    repair->en_FontSize = 40;
    label->AddComponent<LocalizationText>();
    banner->SetActive(false);
    return banner;
}

// The board's blocks as they are now; null once the block (or the board) is gone.
engine::Node* BlockOf(const engine::NodeHandle& board, size_t index) {
    engine::Node* node = board.Get();
    return node ? node->Child(index) : nullptr;
}

size_t BlockCount(const engine::NodeHandle& board) {
    engine::Node* node = board.Get();
    return node ? node->ChildCount() : 0;
}

}  // namespace

engine::Node* GuidancePanel::Build(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("GuidancePanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<GuidancePanel>();
    panel->UIType = ui::QUITYPE::GuidancePanel;
    panel->UILevelType = ui::QUILEVELTYPE::Tip;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    // Under the reaction faces, which must stay visible over the banner and the hand.
    panel->SiblingIndex = 1;

    panel->firstText = Banner(root, "firstText", "GuideDraw", assets);
    panel->secondText = Banner(root, "secondText", "GuideTap", assets);

    // The fingertip is the finger's pivot, so placing the finger puts the tip on a block;
    // the dragging pose hangs from its own fingertip, so both tips meet.
    panel->finger = root->CreateChild("finger");
    panel->finger->SetSize(art::kFingerSize);
    panel->finger->SetPivot(FingertipPivot(art::kFingertip));
    panel->finger->AddComponent<engine::Image>(assets.GetTexture(art::kFinger));
    engine::Node* pose = panel->finger->CreateChild("dragPose");
    pose->SetSize(art::kFingerSize);
    pose->SetPivot(FingertipPivot(art::kPressFingertip));
    pose->AddComponent<engine::Image>(assets.GetTexture(art::kFingerPress));
    // A glow under the fingertip: the touch of a tap.
    engine::Node* ripple = panel->finger->CreateChild("tapPose");
    ripple->SetSize({120, 120});
    ripple->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
    ripple->SetColor({1, 1, 1, 0.45f});
    ripple->SetActive(false);
    panel->finger->SetActive(false);
    return root;
}

void GuidancePanel::LateUpdate() {
    const ui::QUIManager* manager = ui::QUIManager::Instance;
    const bool covered = manager && !manager->Visible(ui::QUILEVELTYPE::Middle).empty();
    GetNode()->SetGroupAlpha(covered ? 0.0f : 1.0f);
}

void GuidancePanel::OnEnter() {
    QUIBase::OnEnter();
    hub_ = ui::Required<GameManager>("GuidancePanel");
    if (!hub_) return;
    GameManager& hub = *hub_;
    // The lesson belongs to the board it opened on: a new board (a level jump) ends it, and the
    // first two levels open their own lesson once the new board has slid in.
    boardToken_ = hub.StarAct.Add([&hub] { hub.UI().CloseUI(ui::QUITYPE::GuidancePanel); });
    if (hub.levelIndex == 1) {
        hub.Ports().analytics->Introduction();
        GetWorld()->Routines().Start(GetNode(), Trace());
    } else if (hub.levelIndex == 2) {
        GetWorld()->Routines().Start(GetNode(), TapTrace());
    }
}

void GuidancePanel::OnExit() {
    QUIBase::OnExit();
    if (hub_) hub_->StarAct.Remove(boardToken_);
}

bool GuidancePanel::MoveFingerTo(engine::Node* block, float duration) {
    if (!block) {
        engine::Log::Warning("GuidancePanel: the block to point at left the board; the lesson ends");
        EndLesson();
        return false;
    }
    const engine::Vec2 target = finger->Parent()->InverseTransformPoint(block->WorldPosition());
    if (duration <= 0) {
        finger->SetLocalPosition(target);
    } else {
        GetWorld()->Tweens().LocalMove(finger, target, duration).SetEase(engine::Ease::Linear);
    }
    return true;
}

void GuidancePanel::EndLesson() {
    GetWorld()->Tweens().Kill(finger);
    finger->SetActive(false);
    firstText->SetActive(false);
    secondText->SetActive(false);
}

engine::Routine GuidancePanel::Trace() {
    // Started by OnEnter, once the hub is known.
    GameManager& hub = *hub_;
    if (hub.panelType != PanelType::Start || !hub.blockParent) co_return;
    const engine::NodeHandle board = hub.blockParent->Handle();
    co_await engine::Wait(singleTime);
    do {
        finger->SetActive(true);
        finger->Child(0)->SetActive(true);
        firstText->SetActive(true);
        if (!MoveFingerTo(BlockOf(board, 0), 0)) co_return;
        for (size_t i = BlockCount(board) - 1; i > 0; --i) {
            if (!MoveFingerTo(BlockOf(board, i), singleTime)) co_return;
            co_await engine::Wait(singleTime);
        }
        co_await engine::Wait(singleTime);
    } while (hub.panelType == PanelType::Start);
}

void GuidancePanel::Pulse() {
    auto& tweens = GetWorld()->Tweens();
    engine::Sequence tap = tweens.CreateSequence(finger);
    tap.Append(tweens.Scale(finger, 0.8f, singleTime).SetEase(engine::Ease::OutQuad))
        .Append(tweens.Scale(finger, 1.0f, singleTime).SetEase(engine::Ease::InQuad));
}

engine::Routine GuidancePanel::TapTrace() {
    // Started by OnEnter, once the hub is known.
    GameManager& hub = *hub_;
    if (hub.panelType != PanelType::Start || !hub.blockParent) co_return;
    const engine::NodeHandle board = hub.blockParent->Handle();
    co_await engine::Wait(singleTime);
    finger->SetActive(true);
    finger->Child(0)->SetActive(false);
    // In the level's colour, as the tapped blocks will be.
    finger->Child(1)->SetColor(hub.blockColor.WithAlpha(0.6f));
    finger->Child(1)->SetActive(true);
    secondText->SetActive(true);
    do {
        // The ring is tapped twice, so the eye finds where the stroke begins.
        if (!MoveFingerTo(BlockOf(board, 0), 0)) co_return;
        for (int tap = 0; tap < 2; ++tap) {
            Pulse();
            co_await engine::Wait(2 * singleTime);
        }
        for (size_t i = BlockCount(board) - 1; i > 0; --i) {
            if (!MoveFingerTo(BlockOf(board, i), singleTime)) co_return;
            co_await engine::Wait(singleTime);
            Pulse();
            co_await engine::Wait(2 * singleTime);
        }
        co_await engine::Wait(2 * singleTime);
    } while (hub.panelType == PanelType::Start);
}

}  // namespace game
