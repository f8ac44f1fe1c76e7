/*
 * Assembles the level editor's two node trees, the drawing screen and the pop-up level panel, from
 * shared helpers for text, coloured faces, buttons and arrow buttons. BuildEditor creates an
 * inactive root, adds and binds its EditManager, then lets three build steps fill that component's
 * public node pointers and connect the screen's buttons. BuildSetLevelPanel only fills the panel's
 * pointers; SetLevelPanel attaches the actions itself when it is entered. The shift pad and the
 * bottom row keep a plain pointer to the editor, and the block factory keeps a reference to the
 * assets, so both must outlive the screen.
 */
#include "editor/EditorLook.h"

#include <functional>
#include <string>

#include "editor/EditManager.h"
#include "editor/SetLevelPanel.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"
#include "game/BoardPieces.h"
#include "game/GameManager.h"
#include "game/ShowAllFace.h"
#include "game/art/Art.h"
#include "ui/Look.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace editor {

namespace {

constexpr const char* kBoldFont = "Font/NotoSans-Bold";
// Drawn smaller than the game's board so the grid stays on screen when shifted by a few cells.
constexpr float kGridScale = 0.9f;
// The 600-unit frame at scale 0.9 is 540 units high, so around this centre it covers y from -230
// to 310, between the shift pad (top at -400) and the status line (bottom at 535).
constexpr float kGridY = 40;

using ui::look::Hex;

// Dark faces with white words: well above 4.5:1.
const engine::Color kInk = Hex(ui::look::palette::kInk);
// The colour tells the kind of action: kAction opens, reads or starts a level, kSave writes level
// files (save and insert), and kWarning marks clearing and the rejected-number hint.
const engine::Color kAction = Hex("#5b3f8c");
const engine::Color kSave = Hex("#23703a");
const engine::Color kWarning = Hex("#a1262f");

// Turns an existing node into centred text. Best fit may shrink the words to half the given size,
// so a size of 38 can go down to 19 before the box is too small for them.
engine::Text* TextOn(engine::Node* node, engine::Assets& assets, int size, engine::Vec2 box,
                     engine::Color color) {
    node->SetSize(box);
    node->SetColor(color);
    auto* text = node->AddComponent<engine::Text>();
    text->SetFont(assets.GetFont(kBoldFont));
    text->SetFontSize(size);
    text->SetBestFit(true, size / 2);
    text->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return text;
}

// A label with the text of a localisation key in the current language.
engine::Node* Localized(engine::Node* parent, std::string name, std::string key, engine::Assets& assets,
                        int size, engine::Vec2 box, engine::Color color) {
    engine::Node* node = parent->CreateChild(std::move(name));
    TextOn(node, assets, size, box, color)->SetWrap(true);
    // No words are set here: they come from the key, which is in place together with the font size
    // before LocalizationText is added.
    auto* repair = node->AddComponent<LocalizationRepair>();
    repair->Key = std::move(key);
    repair->en_FontSize = size;
    node->AddComponent<LocalizationText>();
    return node;
}

// The base of the buttons, the chevron bars and the panel's own surfaces. Callers rely on the
// Image added here: the number field fetches it again to draw its border.
engine::Node* Face(engine::Node* parent, std::string name, engine::Vec2 size, engine::Vec2 at,
                   engine::Color color) {
    engine::Node* node = parent->CreateChild(std::move(name));
    node->SetSize(size);
    node->SetLocalPosition(at);
    node->SetColor(color);
    node->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 28);
    return node;
}

// A button whose child 0 is its label: localised from key, or the plain text when key is empty.
engine::Node* Button(engine::Node* parent, std::string name, const std::string& key, const std::string& text,
                     engine::Assets& assets, engine::Vec2 size, engine::Vec2 at, engine::Color color,
                     std::function<void()> onClick = {}) {
    engine::Node* node = Face(parent, std::move(name), size, at, color);
    auto* button = node->AddComponent<engine::Button>();
    if (onClick) button->AddListener(std::move(onClick));
    // Leaves a margin of 15 units at the sides and 8 above and below: a 240 x 120 button gets a
    // label box of 210 x 104.
    const engine::Vec2 box = size - engine::Vec2{30, 16};
    if (key.empty()) {
        TextOn(node->CreateChild("label"), assets, 56, box, engine::Color::White())->SetText(text);
    } else {
        Localized(node, "label", key, assets, 44, box, engine::Color::White());
    }
    return node;
}

// A shift button: a chevron pointing `degrees` counter-clockwise from up.
engine::Node* ShiftButton(engine::Node* parent, std::string name, float degrees, engine::Vec2 at,
                          std::function<void()> onClick) {
    engine::Node* node = Face(parent, std::move(name), {150, 120}, at, kInk);
    node->AddComponent<engine::Button>()->AddListener(std::move(onClick));
    engine::Node* chevron = node->CreateChild("chevron");
    // Only this parent turns, and the two bars keep their places within it: 0 points up, 90 left,
    // 180 down and -90 right.
    chevron->SetLocalRotation(degrees);
    for (float side : {-1.0f, 1.0f}) {
        engine::Node* bar =
            Face(chevron, side < 0 ? "left" : "right", {52, 14}, {side * 16, 0}, engine::Color::White());
        // The left bar (side -1) turns by +45 and rises towards the middle; the right one turns by
        // -45 and falls away from it. Each reaches about 18 units sideways from its centre at 16,
        // so they overlap slightly at the tip.
        bar->SetLocalRotation(-side * 45);
    }
    return node;
}

// Dereferences without a test, so the component must already have been added to root.
EditManager& Editor(engine::Node* root) {
    return *root->GetComponent<EditManager>();
}

void BuildTop(EditManager& editor, engine::Node* root, engine::Assets& assets) {
    editor.levelBtn = Face(root, "levelBtn", {520, 130}, {0, 800}, kAction);
    editor.levelBtn->AddComponent<engine::Button>()->AddListener([] {
        if (auto* hub = ui::Required<game::GameManager>("EditManager"))
            hub->UI().OpenUI(ui::QUITYPE::SetLevelPanel);
    });
    // Created before the caption because the number has to be child 0 of levelBtn. It spans x from
    // 65 to 235 and the caption from -240 to 60, so the two never overlap on the 520-wide face.
    engine::Node* number = editor.levelBtn->CreateChild("levelText");
    TextOn(number, assets, 64, {170, 110}, engine::Color::White())->SetText("-");
    number->SetLocalPosition({150, 0});
    Localized(editor.levelBtn, "levelCaption", "EditLevel", assets, 44, {300, 110}, engine::Color::White())
        ->SetLocalPosition({-90, 0});

    // The face set at a glance, over the editor.
    engine::Node* faces = game::ShowAllFace::Build(*root, assets);
    // The listener keeps a handle instead of the node pointer and tests what it yields at each
    // click, before showing the view.
    Button(root, "facesBtn", "EditFaces", "", assets, {190, 130}, {420, 800}, kInk, [h = faces->Handle()] {
        if (engine::Node* view = h.Get()) view->SetActive(true);
    });

    Localized(root, "altHint", "EditAltHint", assets, 38, {1000, 70}, kInk)->SetLocalPosition({0, 690});
    editor.statusText = root->CreateChild("statusText");
    TextOn(editor.statusText, assets, 38, {1000, 110}, kInk)->SetWrap(true);
    editor.statusText->SetLocalPosition({0, 590});
}

void BuildGrid(EditManager& editor, engine::Node* root, engine::Assets& assets) {
    engine::Node* frame = root->CreateChild("grid");
    // Position and scale belong to the frame, so blocks and lines, under two parents of equal
    // size, share one coordinate system and stay aligned if either value changes.
    frame->SetLocalPosition({0, kGridY});
    frame->SetLocalScale(kGridScale);
    frame->SetSize({600, 600});
    editor.blockPar = frame->CreateChild("blockPar");
    editor.blockPar->SetSize({600, 600});
    editor.lineParent = frame->CreateChild("lineParent");
    editor.lineParent->SetSize({600, 600});
    editor.blocks = [&assets] { return game::BuildPathBlock(assets); };
}

void BuildButtons(EditManager& editor, engine::Node* root, engine::Assets& assets) {
    EditManager* e = &editor;
    // Centre of the shift pad. The up button covers y from -520 to -400, left and right -650 to
    // -530, and down -780 to -660, which leaves gaps of 10 units and keeps 20 units clear of the
    // bottom row's top at -800.
    const float padY = -590;
    editor.upBtn = ShiftButton(root, "upBtn", 0, {0, padY + 130}, [e] { e->Shift(0, 1); });
    editor.downBtn = ShiftButton(root, "downBtn", 180, {0, padY - 130}, [e] { e->Shift(0, -1); });
    editor.leftBtn = ShiftButton(root, "leftBtn", 90, {-190, padY}, [e] { e->Shift(-1, 0); });
    editor.rightBtn = ShiftButton(root, "rightBtn", -90, {190, padY}, [e] { e->Shift(1, 0); });

    const engine::Vec2 wide{240, 120};
    const float rowY = -860;
    // The level is read when the button is clicked, not when it is built, so it follows the level
    // shown. The number is passed on unclamped: from level 1 this asks for 0.
    editor.lastBtn = Button(root, "lastBtn", "EditPrevious", "", assets, wide, {-390, rowY}, kAction,
                            [e] { e->Read(e->level - 1); });
    editor.clearBtn =
        Button(root, "clearBtn", "EditClear", "", assets, wide, {-130, rowY}, kWarning, [e] { e->Clear(); });
    editor.nextBtn = Button(root, "nextBtn", "EditNext", "", assets, wide, {130, rowY}, kAction,
                            [e] { e->Read(e->level + 1); });
    editor.saveBtn =
        Button(root, "saveBtn", "EditSave", "", assets, wide, {390, rowY}, kSave, [e] { e->SaveLevel(); });
}

}  // namespace

engine::Node* BuildEditor(engine::Node& parent, engine::Assets& assets, const LevelFolder& folder) {
    engine::Node* root = parent.CreateChild("EditManager");
    // Must come before the component is added: the editor needs its folder before its first
    // activation, and the node pointers are filled only by the build steps below.
    root->SetActive(false);
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    engine::Node* bg = root->CreateChild("bg");
    bg->SetSize(root->Size());
    game::art::BuildPlayField(bg);
    root->AddComponent<EditManager>()->Bind(folder);
    EditManager& editor = Editor(root);
    BuildTop(editor, root, assets);
    BuildGrid(editor, root, assets);
    BuildButtons(editor, root, assets);
    return root;
}

engine::Node* BuildSetLevelPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("SetLevelPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    auto* panel = root->AddComponent<SetLevelPanel>();
    panel->UIType = ui::QUITYPE::SetLevelPanel;
    panel->UILevelType = ui::QUILEVELTYPE::Pop;
    // Hidden when closed, so the number typed last is still there.
    panel->UIOutType = ui::QUIOUTTYPE::Hide;
    panel->SiblingIndex = 1;

    // Shown at once, without the pop-up entrance that would fade the dimmer in.
    ui::look::Mask(root)->SetAlpha(0.55f);
    engine::Node* bg = Face(root, "bg", {880, 760}, {0, 80}, Hex("#fff6ee"));
    bg->SetRaycastTarget(true);
    Localized(bg, "title", "EditPanelTitle", assets, 52, {640, 90}, kInk)->SetLocalPosition({-40, 290});
    panel->closeBtn = Button(bg, "closeBtn", "", "×", assets, {110, 110}, {370, 300}, kInk);

    panel->levelFie = Face(bg, "levelFie", {560, 130}, {0, 130}, engine::Color::White());
    panel->levelFie->GetComponent<engine::Image>()->SetBorder(4, kAction);
    panel->levelFie->SetRaycastTarget(true);
    engine::Node* typed = panel->levelFie->CreateChild("text");
    TextOn(typed, assets, 60, {500, 110}, kInk);
    engine::Node* placeholder = Localized(panel->levelFie, "placeholder", "EditNumberPlaceholder", assets, 44,
                                          {500, 110}, Hex("#6d5a4c"));
    auto* field = panel->levelFie->AddComponent<engine::InputField>();
    field->SetTextComponent(typed->GetComponent<engine::Text>());
    field->SetPlaceholder(placeholder->GetComponent<engine::Text>());
    // Six characters keep the typed number within an int: the largest is 999999 and the smallest
    // -99999.
    field->SetCharacterLimit(6);

    panel->hintText = Localized(bg, "hintText", "EditNotNumber", assets, 36, {800, 100}, kWarning);
    panel->hintText->SetLocalPosition({0, -5});
    // Hidden until SetLevelPanel::EndEdit meets text that is not a whole number; the next valid
    // number hides it again.
    panel->hintText->SetActive(false);

    // At a spacing of 275 the three buttons stand 25 units apart and span x from -400 to 400 on
    // the 880-wide face.
    const engine::Vec2 size{250, 130};
    const float y = -230;
    panel->newLevelBtn = Button(bg, "newLevelBtn", "EditNew", "", assets, size, {-275, y}, kAction);
    panel->readLevelBtn = Button(bg, "readLevelBtn", "EditReadLevel", "", assets, size, {0, y}, kAction);
    panel->insertLevelBtn = Button(bg, "insertLevelBtn", "EditInsert", "", assets, size, {275, y}, kSave);
    return root;
}

}  // namespace editor
