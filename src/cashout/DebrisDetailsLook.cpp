// The look of the prize details screen, from the art catalogue's pictures.
#include <string>

#include "cashout/DebrisDetailsPanel.h"
#include "cashout/PrizeArt.h"
#include "cashout/ScreenLook.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "ui/Look.h"

namespace cashout {

namespace {

using ui::look::Hex;
namespace art = ui::look::art;
namespace palette = ui::look::palette;

// The prize pictures and their covers are drawn at one and a half times their size.
constexpr engine::Vec2 kPictureSize{900, 600};

}  // namespace

// Builds the screen with no prize chosen: the title is empty, the picture has no texture and all
// covers are in place. DebrisDetailsPanel::Init fills these in from the kind stored in the hub, so
// one tree serves every prize.
engine::Node* BuildDebrisDetailsPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("DebrisDetailsPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<DebrisDetailsPanel>();
    panel->UIType = ui::QUITYPE::DebrisDetailsPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Middle;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 1;

    look::ScreenBackground(root);
    panel->titleTra = look::TitleRibbon(root, assets, 860);
    panel->imgTitle =
        ui::look::Label(panel->titleTra, "imgTitle", "", assets, 52, {580, 80}, engine::Color::White());
    panel->imgTitle->SetLocalPosition({0, 10});

    // The frame is 64 larger than the picture both ways, 964 by 664, which leaves a border of 32
    // on each side.
    panel->crosswiseObj =
        ui::look::Dialog(root, "crosswiseObj", {kPictureSize.x + 64, kPictureSize.y + 64}, assets);
    panel->crosswiseObj->SetLocalPosition({0, 230});
    panel->crosswiseImg = panel->crosswiseObj->CreateChild("crosswiseImg");
    panel->crosswiseImg->SetSize(kPictureSize);
    panel->crosswiseImg->AddComponent<engine::Image>();
    // Loads the pictures of all prizes in kPrizePictures order. Init picks from sprites by the
    // prize's numeric kind, so that order must match the enum.
    for (std::string_view path : kPrizePictures)
        panel->sprites.push_back(assets.GetTexture(std::string(path)));
    // Created after the picture so that the covers lie over it. It must hold nothing but covers,
    // because Init treats child i as the cover of fragment i + 1.
    panel->crosswiseMaskPar = panel->crosswiseObj->CreateChild("crosswiseMaskPar");
    panel->crosswiseMaskPar->SetSize(kPictureSize);
    // Picture files count from 1 while node names and child positions count from 0: id 1 becomes
    // "cover0", which is child 0 and answers to flag 0. Creating the covers in another order would
    // uncover the wrong fragments.
    for (int id = 1; id <= kCoverCount; ++id) {
        ui::look::Picture(panel->crosswiseMaskPar, "cover" + std::to_string(id - 1),
                          std::string(kCoverPrefix) + std::to_string(id), assets, kPictureSize);
    }

    engine::Node* progress = root->CreateChild("progress");
    progress->SetLocalPosition({0, -190});
    ui::look::LocalizedLabel(progress, "label", "DebrisProgress", assets, 44, {420, 70}, Hex(palette::kInk))
        ->SetLocalPosition({-170, 0});
    // Placeholder in the same "owned /limit" form that Init writes.
    panel->progressBarText =
        ui::look::Label(progress, "progressBarText", "0 /0", assets, 60, {300, 80}, Hex("#c23a66"));
    panel->progressBarText->SetLocalPosition({200, 0});

    panel->completeText = ui::look::LocalizedLabel(root, "completeText", "DebrisComplete", assets, 40,
                                                   {940, 150}, Hex(palette::kInk));
    panel->completeText->SetLocalPosition({0, -340});
    // The message may need several lines inside its 940 by 150 box.
    panel->completeText->GetComponent<engine::Text>()->SetWrap(true);
    // Hidden until Init finds the prize complete.
    panel->completeText->SetActive(false);

    engine::Node* submitPar = root->CreateChild("submitPar");
    submitPar->SetLocalPosition({0, -580});
    panel->submitBtn = ui::look::PictureButton(submitPar, "submitBtn", art::kButtonGreen, assets, {480, 150},
                                               art::kButtonSlice);
    ui::look::LocalizedLabel(panel->submitBtn, "label", "DebrisSubmit", assets, 56, {400, 100},
                             engine::Color::White())
        ->SetLocalPosition({0, 5});

    // White over the pale screen, so a dark outline carries it.
    panel->errorText = ui::look::LocalizedLabel(root, "errorText", "DebrisIncomplete", assets, 50, {960, 90},
                                                engine::Color::White());
    // Same spot as completeText. The two do not compete for it, since Submit plays this hint for
    // an incomplete prize and Init shows the other for a complete one.
    panel->errorText->SetLocalPosition({0, -340});
    panel->errorText->GetComponent<engine::Text>()->SetOutline(5, Hex(palette::kInk));
    // Hidden by scale and not by SetActive: Submit animates the scale and never activates the
    // node, so an inactive node would stay unseen.
    panel->errorText->SetLocalScale(0.0f);
    return root;
}

}  // namespace cashout
