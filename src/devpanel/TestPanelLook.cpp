// The look of the developer panel: a button in the corner that opens a dark sheet of
// grouped rows, scrolled with the finger. Switches on the left, their state or value on
// the right; light text on dark surfaces throughout.
#include "devpanel/TestPanelLook.h"

#include "devpanel/AddDebrisTool.h"
#include "devpanel/TestPanel.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "ui/Look.h"

namespace devpanel {

namespace {

using ui::look::Hex;

// Sizes are in design units. Two columns of 485 side by side leave 30 of the 1000 free for the gap
// and the margins.
constexpr float kContentWidth = 1000;
constexpr float kColumn = 485;
constexpr float kRowHeight = 96;
// A row of 96 in a step of 108 leaves 12 between neighbouring rows.
constexpr float kRowStep = 108;
constexpr float kHeadingStep = 84;
constexpr int kTextSize = 34;
// The hint is centred at 785 and is 70 high, so it ends at 750, 30 above the scrolled view.
constexpr float kViewTop = 720;
// Above the corner button, which stays over the sheet.
constexpr float kViewBottom = -836;

// A face's colour tells its role: switch faces change a source or start an action, state faces
// step a value, shown faces take no tap.
constexpr const char* kSheet = "#1d1930";
constexpr const char* kSwitchFace = "#3f4f9c";
constexpr const char* kStateFace = "#2f6f5e";
constexpr const char* kShownFace = "#4a4560";
constexpr const char* kFieldFace = "#f4f1ff";
constexpr const char* kFieldInk = "#231d3a";
constexpr const char* kHeadingInk = "#ffd76a";
constexpr const char* kHintInk = "#ff9e9e";

// Hands the same node back so that creation and styling can be chained. The colour goes on the
// node, not on the image component.
engine::Node* Surface(engine::Node* node, std::string_view face) {
    auto* image = node->AddComponent<engine::Image>();
    image->SetShape(engine::ImageShape::RoundedRect, 18);
    node->SetColor(Hex(face));
    return node;
}

engine::Text* PlainText(engine::Node* node, engine::Assets& assets, int size, std::string_view ink) {
    // Ink is set on the node just as a surface's face is, so text on a surface needs a child node
    // of its own; on a shared node the later colour would replace the earlier one.
    node->SetColor(Hex(ink));
    auto* text = node->AddComponent<engine::Text>();
    text->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    text->SetFontSize(size);
    // Half the size goes along with best fit, 17 for the usual 34, so long captions have room to
    // shrink.
    text->SetBestFit(true, size / 2);
    text->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return text;
}

// Lays rows out from the top of the scrolled content down.
class Rows {
  public:
    // Keeps a pointer and a reference without owning either, so it must not outlive the content
    // node or the assets.
    Rows(engine::Node* content, engine::Assets& assets) : content_(content), assets_(assets) {}

    void Heading(std::string_view text) {
        engine::Node* node = content_->CreateChild("heading");
        node->SetSize({kContentWidth, kHeadingStep - 10});
        node->SetLocalPosition({0, Next(kHeadingStep)});
        PlainText(node, assets_, 38, kHeadingInk)->SetText(text);
        // PlainText has just centred the text, so the left alignment has to be set after it.
        node->GetComponent<engine::Text>()->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    }

    // One row; x and width in the row's columns (two columns of kColumn).
    float Row() { return Next(kRowStep); }

    // Takes y from the caller instead of claiming a row, so that several controls can share the y
    // of one Row() call.
    engine::Node* Button(std::string name, float x, float width, float y, std::string_view face,
                         std::string_view caption = "") {
        engine::Node* node = Surface(content_->CreateChild(std::move(name)), face);
        node->SetSize({width, kRowHeight});
        node->SetLocalPosition({x, y});
        node->AddComponent<engine::Button>();
        node->SetRaycastTarget(true);
        // Has to stay the first child: TestPanel::SetLabel writes to Child(0).
        engine::Node* label = node->CreateChild("label");
        label->SetSize({width - 24, kRowHeight - 16});
        PlainText(label, assets_, kTextSize, "#ffffff")->SetText(caption);
        return node;
    }

    // A label-only box (no button behaviour).
    engine::Node* Shown(std::string name, float x, float width, float y) {
        engine::Node* node = Surface(content_->CreateChild(std::move(name)), kShownFace);
        node->SetSize({width, kRowHeight});
        node->SetLocalPosition({x, y});
        // First child here too, since the builders and OutPut reach the text through Child(0).
        engine::Node* label = node->CreateChild("label");
        label->SetSize({width - 24, kRowHeight - 16});
        PlainText(label, assets_, kTextSize, "#ffffff");
        return node;
    }

    // Typed text and placeholder are two children of equal size lying over each other, each with
    // its own ink.
    engine::Node* Field(std::string name, float x, float width, float y, std::string_view placeholder) {
        engine::Node* node = Surface(content_->CreateChild(std::move(name)), kFieldFace);
        node->SetSize({width, kRowHeight});
        node->SetLocalPosition({x, y});
        // A value longer than the field scrolls inside it.
        node->AddComponent<engine::RectMask>();
        engine::Node* text = node->CreateChild("text");
        text->SetSize({width - 36, kRowHeight - 16});
        engine::Text* shown = PlainText(text, assets_, kTextSize, kFieldInk);
        engine::Node* hint = node->CreateChild("placeholder");
        hint->SetSize({width - 36, kRowHeight - 16});
        engine::Text* empty = PlainText(hint, assets_, kTextSize, "#6d6682");
        empty->SetText(placeholder);
        // Added last, once both texts exist to be handed to it. TestPanel looks for this component
        // on the returned node itself, not on a child.
        auto* field = node->AddComponent<engine::InputField>();
        field->SetTextComponent(shown);
        field->SetPlaceholder(empty);
        return node;
    }

    // The extra 20 is a margin under the last row. The figure is final only after all rows have
    // been added.
    float Height() const { return used_ + 20; }

  private:
    // Returns the centre of the next strip and moves the cursor past it; y falls as rows are
    // added. From used_ = 10, a heading of 84 is centred at -10 - 42 = -52 and leaves 94; a row of
    // 108 then lies at -94 - 54 = -148 and leaves 202.
    float Next(float step) {
        const float y = -used_ - step / 2;
        used_ += step;
        return y;
    }

    engine::Node* content_;
    engine::Assets& assets_;
    // Starts at 10 to keep a margin above the first heading.
    float used_ = 10;
};

// The column centres are -250 and 250. With a width of 485 the left column ends at -7.5 and the
// right one begins at 7.5, a gap of 15.
constexpr float kLeft = -kContentWidth / 4;
constexpr float kRight = kContentWidth / 4;

void BuildSwitchRows(TestPanel& panel, Rows& rows) {
    rows.Heading("远程开关（左：来源，右：本地状态）");
    // Each entry gives the source button first and the state button second. The member pointer
    // must name the field that TestPanel binds, as a field left null gets no handler.
    const std::pair<const char*, engine::Node * TestPanel::*> pairs[][2] = {
        {{"guidanceScoreAB", &TestPanel::guidanceScoreAB},
         {"guidanceScoreAdjust", &TestPanel::guidanceScoreAdjust}},
        {{"riskAversionAB", &TestPanel::riskAversionAB},
         {"riskAversionAdjust", &TestPanel::riskAversionAdjust}},
        {{"netGainAB", &TestPanel::netGainAB}, {"netGainAdjust", &TestPanel::netGainAdjust}},
        {{"boxAB", &TestPanel::boxAB}, {"boxAdjust", &TestPanel::boxAdjust}},
        {{"boxInGameAB", &TestPanel::boxInGameAB}, {"boxInGameAdjust", &TestPanel::boxInGameAdjust}},
    };
    for (const auto& pair : pairs) {
        // Claimed once per pair, which puts both buttons at the same height.
        const float y = rows.Row();
        panel.*pair[0].second = rows.Button(pair[0].first, kLeft, kColumn, y, kSwitchFace);
        panel.*pair[1].second = rows.Button(pair[1].first, kRight, kColumn, y, kStateFace);
    }
    rows.Heading("间隔（输入整段数字）");
    // The variable is reused for the second interval; without the new Row() call below, that pair
    // would lie on top of the first.
    float y = rows.Row();
    panel.boxIntervalAB = rows.Button("boxIntervalAB", kLeft, kColumn, y, kSwitchFace);
    panel.boxIntervalIndex = rows.Field("boxIntervalIndex", kRight, kColumn, y, "宝箱间隔");
    y = rows.Row();
    panel.nthxAB = rows.Button("nthxAB", kLeft, kColumn, y, kSwitchFace);
    panel.nthxIntervalIndex = rows.Field("nthxIntervalIndex", kRight, kColumn, y, "Nthx间隔");
}

void BuildEntryRows(TestPanel& panel, Rows& rows) {
    rows.Heading("美金产出参数");
    const struct {
        const char* button;
        engine::Node* TestPanel::*switchField;
        const char* field;
        engine::Node* TestPanel::*valueField;
    } entries[] = {{"lowestAB", &TestPanel::lowestAB, "lowestFiled", &TestPanel::lowestFiled},
                   {"baseAB", &TestPanel::baseAB, "baseFiled", &TestPanel::baseFiled},
                   {"floatAB", &TestPanel::floatAB, "floatFiled", &TestPanel::floatFiled},
                   {"leastAB", &TestPanel::leastAB, "leastFiled", &TestPanel::leastFiled}};
    // The buttons get no caption here; their labels are written later by the panel's own
    // operations.
    for (const auto& entry : entries) {
        const float y = rows.Row();
        panel.*entry.switchField = rows.Button(entry.button, kLeft, kColumn, y, kSwitchFace);
        panel.*entry.valueField = rows.Field(entry.field, kRight, kColumn, y, "");
    }
    const float y = rows.Row();
    panel.outPutBtn = rows.Shown("outPutBtn", kLeft, kColumn, y);
    // Stands in until the dollar formula first reports; OutPut then replaces the whole text,
    // prefix included.
    panel.outPutBtn->Child(0)->GetComponent<engine::Text>()->SetText("原产出：");
    panel.outPutMulti = rows.Shown("outPutMulti", kRight, kColumn, y);
    panel.outPutMulti->Child(0)->GetComponent<engine::Text>()->SetText("倍率：");
}

void BuildLocaleRows(TestPanel& panel, Rows& rows) {
    rows.Heading("语言与货币");
    float y = rows.Row();
    panel.languageAB = rows.Button("languageAB", kLeft, kColumn, y, kSwitchFace);
    panel.languageLocal = rows.Button("languageLocal", kRight, kColumn, y, kStateFace);
    // The nested Row() call claims a further row, so this full-width button lies below the pair
    // and not across it.
    panel.languageSwitch = rows.Button("languageSwitch", 0, kContentWidth, rows.Row(), kStateFace);
    y = rows.Row();
    panel.currencyAB = rows.Button("currencyAB", kLeft, kColumn, y, kSwitchFace);
    panel.currencyLocal = rows.Button("currencyLocal", kRight, kColumn, y, kStateFace);
    panel.currencySwitch = rows.Button("currencySwitch", 0, kContentWidth, rows.Row(), kStateFace);
}

void BuildBalanceRows(TestPanel& panel, Rows& rows) {
    rows.Heading("余额、关卡与广告");
    float y = rows.Row();
    // The caption box is not kept in the panel, because nothing rewrites its text later.
    rows.Shown("moneyLabel", kLeft, kColumn, y)->Child(0)->GetComponent<engine::Text>()->SetText("美金余额");
    panel.moneyField = rows.Field("moneyField", kRight, kColumn, y, "美金");
    y = rows.Row();
    rows.Shown("amazonLabel", kLeft, kColumn, y)
        ->Child(0)
        ->GetComponent<engine::Text>()
        ->SetText("亚马逊点数");
    panel.amazonField = rows.Field("amazonField", kRight, kColumn, y, "点数");
    y = rows.Row();
    // Three boxes and two gaps of 10 fill the width: (1000 - 20) / 3 is about 326.7, and the outer
    // centres lie at about 336.7 on either side, so the outer edges meet -500 and 500.
    constexpr float third = (kContentWidth - 20) / 3;
    rows.Shown("jumpLabel", -third - 10, third, y)
        ->Child(0)
        ->GetComponent<engine::Text>()
        ->SetText("跳到关卡");
    panel.jumpLevelField = rows.Field("jumpLevelField", 0, third, y, "关卡");
    panel.nextBtn = rows.Button("nextBtn", third + 10, third, y, kSwitchFace, "下一关");
    panel.ADSwitch = rows.Button("ADSwitch", 0, kContentWidth, rows.Row(), kStateFace);
}

void BuildDebrisRows(AddDebrisTool& tool, Rows& rows, engine::Assets& assets) {
    rows.Heading("碎片工具");
    const float y = rows.Row();
    tool.debrisBtn = rows.Button("debrisBtn", kLeft, kColumn, y, kSwitchFace, "加 1 个碎片");
    tool.debris10Btn = rows.Button("debris10Btn", kRight, kColumn, y, kSwitchFace, "加 10 个碎片");
    // Half a step below the first row's centre is the border between two rows: a centre of -148
    // gives -202. The extra Row() call claims the second row, so picture and text are centred in a
    // double one.
    const float shown = rows.Row() - kRowStep / 2;
    rows.Row();
    tool.debrisImg = rows.Shown("debrisImg", kLeft, kColumn, shown);
    // Undoes the look of a label box: no rounded shape, and white instead of the surface tint, so
    // that the node can carry a prize picture.
    tool.debrisImg->GetComponent<engine::Image>()->SetShape(engine::ImageShape::None);
    tool.debrisImg->SetColor(engine::Color::White());
    // Each draw sets the picture to its native size, so the reduction is made by scale, which that
    // call is not asked to change.
    tool.debrisImg->SetLocalScale(0.4f);
    // Shown adds a label to this box as well; the picture has no use for it.
    tool.debrisImg->Child(0)->SetActive(false);
    tool.debrisImg->SetActive(false);  // until the first fragment
    // The label child is kept rather than the box, since the tool looks for the Text component on
    // this very node.
    tool.debrisText = rows.Shown("debrisText", kRight, kColumn, shown)->Child(0);
    // The order must follow the numeric values of the fragment kinds, because the tool uses the
    // kind as index. The loop runs over debrisSprites, so this list needs at least as many names
    // as that array has places.
    const char* prizes[] = {"Sprites/Prize/phone", "Sprites/Prize/handbag", "Sprites/Prize/console",
                            "Sprites/Prize/vacuum"};
    for (size_t i = 0; i < tool.debrisSprites.size(); ++i)
        tool.debrisSprites[i] = assets.GetTexture(prizes[i]);
}

}  // namespace

TestPanelParts BuildTestPanel(engine::Node& parent, engine::Assets& assets) {
    engine::Node* root = parent.CreateChild("TestPanel");
    root->SetSize({engine::kDesignWidth, engine::kDesignHeight});
    // Both components sit on the root and not on the sheet, so closing the sheet does not
    // deactivate the node they belong to.
    auto* panel = root->AddComponent<TestPanel>();
    auto* tool = root->AddComponent<AddDebrisTool>();

    engine::Node* sheet = Surface(root->CreateChild("sheet"), kSheet);
    // Surface has just given the sheet rounded corners; it covers the whole design area, so the
    // shape is taken off again.
    sheet->GetComponent<engine::Image>()->SetShape(engine::ImageShape::None);
    sheet->SetSize(root->Size());
    // Makes the sheet itself a target, so a touch that misses the controls lands on it and not on
    // the screen behind.
    sheet->SetRaycastTarget(true);
    engine::Node* title = sheet->CreateChild("title");
    title->SetSize({kContentWidth, 90});
    title->SetLocalPosition({0, 880});
    PlainText(title, assets, 48, "#ffffff")->SetText("测试面板");
    // A child of the sheet and not of the scrolled content, so a refusal stays in sight wherever
    // the rows have been scrolled to.
    panel->hint = sheet->CreateChild("hint");
    panel->hint->SetSize({kContentWidth, 70});
    panel->hint->SetLocalPosition({0, 785});
    PlainText(panel->hint, assets, 34, kHintInk);

    engine::Node* view = sheet->CreateChild("view");
    // The height is 720 - (-836) = 1556, and the centre on the next line is -58.
    view->SetSize({kContentWidth, kViewTop - kViewBottom});
    view->SetLocalPosition({0, (kViewTop + kViewBottom) / 2});
    auto* scroll = view->AddComponent<engine::ScrollView>();
    engine::Node* content = view->CreateChild("content");
    // One Rows object goes through all the builders, since its cursor carries the height used so
    // far; their order is the order on the sheet.
    Rows rows(content, assets);
    BuildSwitchRows(*panel, rows);
    BuildEntryRows(*panel, rows);
    BuildLocaleRows(*panel, rows);
    BuildBalanceRows(*panel, rows);
    BuildDebrisRows(*tool, rows, assets);
    // Rows were laid out from y = 0 down; the content's top edge sits at the view's top.
    content->SetSize({kContentWidth, rows.Height()});
    // With the pivot at the top edge, the position 1556 / 2 = 778 aligns the content's top with
    // the view's, and a greater height extends downwards only.
    content->SetPivot({0.5f, 1.0f});
    content->SetLocalPosition({0, view->Size().y / 2});
    scroll->SetContent(content);
    // Sideways movement is off and vertical on; the rows are no wider than the view.
    scroll->SetDirections(false, true);
    // The sheet starts closed; the button's handler opens it by reversing ActiveSelf.
    sheet->SetActive(false);

    // Drawn last so it stays above the sheet; it opens and closes it.
    engine::Node* devBtn = Surface(root->CreateChild("devBtn"), "#c2185b");
    devBtn->SetSize({180, 84});
    // The centre lies 110 from the left edge and 70 from the bottom, so a button of 180 by 84
    // keeps 20 free at the side and 28 below.
    devBtn->SetLocalPosition({-engine::kDesignWidth / 2 + 110, -engine::kDesignHeight / 2 + 70});
    devBtn->AddComponent<engine::Button>();
    devBtn->SetRaycastTarget(true);
    engine::Node* caption = devBtn->CreateChild("label");
    caption->SetSize({160, 70});
    PlainText(caption, assets, 36, "#ffffff")->SetText("测试");
    // Filled by position, so the order here must match the declaration of TestPanelParts.
    return {root, panel, tool, sheet, devBtn};
}

}  // namespace devpanel
