// The look of the settings pop-up, from the art catalogue.
#include "engine/gfx/Assets.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "screens/MenuPanel.h"
#include "ui/Look.h"

namespace screens {

namespace {

using ui::look::Hex;
namespace palette = ui::look::palette;
namespace art = ui::look::art;

constexpr engine::Vec2 kBody{900, 1180};
// Row centres fall at 360, 225, 90 and -45 for indexes 0 to 3. The step of 135 leaves 5 units
// between rows 130 high.
constexpr float kRowTop = 360;
constexpr float kRowStep = 135;

// One settings row: its icon, its name and the toggle button that shows its state.
engine::Node* ToggleRow(engine::Node* bg, int index, const char* name, const char* icon, const char* key,
                        engine::Assets& assets) {
    // The caller gets the toggle button rather than the row, because MenuPanel listens to that
    // button and swaps its picture.
    engine::Node* row = bg->CreateChild(std::string(name) + "Row");
    row->SetSize({780, 130});
    row->SetLocalPosition({0, kRowTop - index * kRowStep});
    ui::look::Picture(row, "icon", icon, assets, {96, 96})->SetLocalPosition({-330, 0});
    engine::Node* label =
        ui::look::LocalizedLabel(row, "label", key, assets, 50, {400, 90}, Hex(palette::kInk));
    // The label covers x from -270 to 130, between the icon, which ends at -282, and the toggle,
    // which starts at 220. Widening it means checking both neighbours.
    label->SetLocalPosition({-70, 0});
    label->GetComponent<engine::Text>()->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    // The "on" picture is a placeholder until MenuPanel's ShowToggles applies the stored values.
    engine::Node* toggle = ui::look::PictureButton(row, std::string(name) + "Btn",
                                                   "Sprites/Settings/toggle_on", assets, {160, 84});
    toggle->SetLocalPosition({300, 0});
    return toggle;
}

engine::Node* LinkButton(engine::Node* bg, const char* name, const char* key, int index,
                         engine::Assets& assets) {
    constexpr float width = 680;
    engine::Node* button =
        ui::look::PictureButton(bg, name, "Sprites/Dialog/btn_blue", assets, {width, 110}, art::kButtonSlice);
    // The three links sit at -200, -330 and -460. At 110 high they are 20 apart, and the last ends
    // at -515, inside the dialog's lower edge at -590.
    button->SetLocalPosition({0, -200 - index * 130.0f});
    ui::look::LocalizedLabel(button, "label", key, assets, 48, {width - 90, 90}, engine::Color::White())
        ->SetLocalPosition({0, 4});
    return button;
}

}  // namespace

engine::Node* BuildMenuPanel(engine::Node& parent, engine::Assets& assets, std::string developerCode) {
    engine::Node* root = parent.CreateChild("MenuPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    // The component exists before its fields are filled, so OnEnter must not run until this
    // function has finished: it binds the buttons assigned below.
    auto* panel = root->AddComponent<MenuPanel>();
    panel->UIType = ui::QUITYPE::MenuPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    panel->UIOutType = ui::QUIOUTTYPE::Destroy;
    panel->SiblingIndex = 5;
    panel->m_password = std::move(developerCode);
    panel->mask = ui::look::Mask(root);
    panel->bg = ui::look::Dialog(root, "bg", kBody, assets);

    engine::Node* ribbon = ui::look::Picture(panel->bg, "ribbon", "Sprites/Dialog/title_ribbon", assets,
                                             {700, 150}, {130, 0, 130, 0});
    // The centre is at 1180 / 2 - 20 = 570, so the ribbon, 150 high, rises 55 above the dialog's
    // top edge at 590.
    ribbon->SetLocalPosition({0, kBody.y / 2 - 20});
    ui::look::LocalizedLabel(ribbon, "title", "SettingsTitle", assets, 60, {440, 80}, engine::Color::White())
        ->SetLocalPosition({0, 5});
    panel->closeBtn =
        ui::look::PictureButton(panel->bg, "closeBtn", "Sprites/Dialog/btn_close", assets, {100, 100});
    // Placed at (410, 550), the button sticks out 10 units past the dialog's corner on both sides.
    panel->closeBtn->SetLocalPosition({kBody.x / 2 - 40, kBody.y / 2 - 40});

    // The order is fixed by the preference values, which serve as indexes: 0 picks the "on"
    // picture, 1 the "off" one.
    const std::array<engine::TexturePtr, 2> toggle{assets.GetTexture("Sprites/Settings/toggle_on"),
                                                   assets.GetTexture("Sprites/Settings/toggle_off")};
    panel->musicSprites = panel->soundSprites = panel->shakeSprites = panel->emojiSprites = toggle;
    // The row number sets only the place from the top; it is unrelated to the digit each toggle
    // passes to Input.
    panel->musicBtn =
        ToggleRow(panel->bg, 0, "music", "Sprites/Settings/icon_music", "SettingsMusic", assets);
    panel->soundBtn =
        ToggleRow(panel->bg, 1, "sound", "Sprites/Settings/icon_sound", "SettingsSound", assets);
    panel->shakeBtn =
        ToggleRow(panel->bg, 2, "shake", "Sprites/Settings/icon_vibration", "SettingsVibration", assets);
    panel->emojiBtn =
        ToggleRow(panel->bg, 3, "emoji", "Sprites/Settings/icon_emoji", "SettingsEmoji", assets);

    panel->intimityBtn = LinkButton(panel->bg, "intimityBtn", "隐私政策按钮", 0, assets);
    panel->clauseBtn = LinkButton(panel->bg, "clauseBtn", "使用条款", 1, assets);
    panel->informBtn = LinkButton(panel->bg, "informBtn", "ContactUs", 2, assets);
    return root;
}

}  // namespace screens
