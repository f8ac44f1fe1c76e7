// The look of the rating prompt, from the art catalogue.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "screens/FiveStarPanel.h"
#include "ui/Look.h"

namespace screens {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;
namespace art = ui::look::art;

constexpr engine::Vec2 kBody{880, 800};
constexpr float kStarY = 20;
// Stars 140 wide leave gaps of 10. The five centres run from -300 to 300 and the outer edges reach
// 370, inside the card's half width of 440.
constexpr float kStarStep = 150;

// Both action buttons are built at the same spot, so only one should be visible at a time.
engine::Node* ActionButton(engine::Node* bg, const char* name, const char* face, const char* key,
                           engine::Assets& assets) {
    engine::Node* button = ui::look::PictureButton(bg, name, face, assets, {460, 140}, art::kButtonSlice);
    button->SetLocalPosition({0, -230});
    ui::look::LocalizedLabel(button, "label", key, assets, 52, {380, 100}, engine::Color::White())
        ->SetLocalPosition({0, 5});
    // Shown once a star is chosen.
    button->SetActive(false);
    return button;
}

}  // namespace

// Builds the prompt in its unchosen state: five empty stars, the pointing hand, and both action
// buttons hidden. Later children lie over earlier ones, which is why the mask comes first and the
// hand after the stars.
engine::Node* BuildFiveStarPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("FiveStarPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<FiveStarPanel>();
    panel->UIType = ui::QUITYPE::FiveStarPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    // A fresh prompt per showing, so every showing counts and starts unchosen.
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 6;
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", kBody, assets);

    engine::Node* ribbon = ui::look::Picture(panel->bg, "ribbon", "Sprites/Dialog/title_ribbon", assets,
                                             {760, 150}, {130, 0, 130, 0});
    // Centred at 380, the ribbon reaches 455 and so stands 55 above the card's top edge at 400.
    ribbon->SetLocalPosition({0, kBody.y / 2 - 20});
    ui::look::LocalizedLabel(ribbon, "title", "RateTitle", assets, 56, {500, 80}, engine::Color::White())
        ->SetLocalPosition({0, 5});
    panel->closeBtn =
        ui::look::PictureButton(panel->bg, "closeBtn", "Sprites/Dialog/btn_close", assets, {100, 100});
    // Centre at (400, 360), so the button overhangs the card's corner by 10 on both sides.
    panel->closeBtn->SetLocalPosition({kBody.x / 2 - 40, kBody.y / 2 - 40});
    engine::Node* text =
        ui::look::LocalizedLabel(panel->bg, "text", "RateText", assets, 48, {760, 110}, Hex(palette::kInk));
    text->SetLocalPosition({0, 200});
    text->GetComponent<engine::Text>()->SetWrap(true);

    // The offset i - 2 centres the row for five stars: x is -300 for the first, 0 for the third
    // and 300 for the fifth. Another star count would need another offset.
    for (int i = 0; i < FiveStarPanel::kStars; ++i) {
        engine::Node* star = ui::look::PictureButton(panel->bg, "stars" + std::to_string(i),
                                                     "Sprites/Rating/star_empty", assets, {140, 140});
        star->SetLocalPosition({(i - 2) * kStarStep, kStarY});
        // The full star lies exactly over the empty one at scale 0, so it is invisible until it is
        // scaled up.
        ui::look::Picture(star, "full", "Sprites/Rating/star_full", assets, {140, 140})->SetLocalScale(0.0f);
        panel->stars[i] = star;
    }
    // The hand points at the fifth star from below.
    panel->fingerRec = ui::look::Picture(panel->bg, "fingerRec", "Sprites/Guide/finger", assets, {150, 195});
    // This gives (310, -10), slightly right of and below the fifth star's centre at (300, 20).
    panel->fingerRec->SetLocalPosition({2 * kStarStep + 10, kStarY - 30});
    // Pivot as shares of the picture, 0.35 across and about 0.92 up; at 150 by 195 that is 52.5
    // from the left and 15 from the top, where scaling and turning have their fixed point.
    panel->fingerRec->SetPivot({70.0f / 200, 1 - 20.0f / 260});

    panel->evaluateBtn = ActionButton(panel->bg, "evaluateBtn", art::kButtonGreen, "RateUs", assets);
    panel->feedBookBtn =
        ActionButton(panel->bg, "feedBookBtn", "Sprites/Dialog/btn_blue", "Feedback", assets);
    return root;
}

}  // namespace screens
