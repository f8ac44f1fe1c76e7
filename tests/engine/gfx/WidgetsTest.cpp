// Buttons, scroll views and input fields driven through the world's pointer events.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

class WidgetsTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    void Tap(Vec2 p) {
        world.Events().PointerDown(0, PointerKind::Touch, p);
        Frames(2);
        world.Events().PointerUp(0, p);
        Frames(1);
    }
    Node* Make(Node& parent, const std::string& name, Vec2 size, Vec2 position = {}) {
        Node* n = parent.CreateChild(name);
        n->SetSize(size);
        n->SetLocalPosition(position);
        return n;
    }
    // A one-line field with its label and placeholder "E-mail".
    InputField* MakeField(Node*& labelNode, Node*& hintNode) {
        Node* node = Make(world.Root(), "emailInput", {600, 100});
        labelNode = Make(*node, "text", {580, 90});
        hintNode = Make(*node, "placeholder", {580, 90});
        auto* field = node->AddComponent<InputField>();
        field->SetTextComponent(labelNode->AddComponent<Text>());
        field->SetPlaceholder(hintNode->AddComponent<Text>("E-mail"));
        return field;
    }
    World world;
};

TEST_F(WidgetsTest, ButtonClicksShrinksWhilePressedAndRespectsInteractable) {
    Node* node = Make(world.Root(), "okBtn", {200, 100}, {0, 0});
    auto* button = node->AddComponent<Button>();
    int clicks = 0;
    int id = button->AddListener([&] { ++clicks; });
    button->AddListener([&] { clicks += 10; });

    world.Events().PointerDown(0, PointerKind::Touch, {0, 0});
    Frames(10);
    EXPECT_NEAR(node->LocalScale().x, Button::kPressedScale, 1e-4);
    world.Events().PointerUp(0, {0, 0});
    Frames(30);
    EXPECT_EQ(clicks, 11);
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);

    button->RemoveListener(id);
    Tap({90, 40});
    EXPECT_EQ(clicks, 21);
    Tap({150, 0});  // outside
    EXPECT_EQ(clicks, 21);

    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 21);
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(WidgetsTest, PressesOutsideAMaskFallThroughToWhatIsVisible) {
    int behindClicks = 0, rowClicks = 0;
    Make(world.Root(), "footerBtn", {400, 100}, {0, -150})->AddComponent<Button>()->AddListener([&] {
        ++behindClicks;
    });
    Node* viewport = Make(world.Root(), "viewport", {400, 200});
    viewport->AddComponent<RectMask>();
    Node* row = Make(*viewport, "rowBtn", {400, 100}, {0, -100});  // half below the viewport
    row->AddComponent<Button>()->AddListener([&] { ++rowClicks; });
    Tap({0, -130});
    EXPECT_EQ(rowClicks, 0) << "the hidden half of the row";
    EXPECT_EQ(behindClicks, 1);
    Tap({0, -80});
    EXPECT_EQ(rowClicks, 1);
}

class ScrollViewTest : public WidgetsTest {
  protected:
    ScrollViewTest() {
        Node* view = Make(world.Root(), "list", {400, 400});
        scroll = view->AddComponent<ScrollView>();
        content = Make(*view, "content", {400, 1200});
        scroll->SetContent(content);
        scroll->SetNormalizedPosition({0, 1});
        scroll->SetOnValueChanged([this](Vec2 p) { reported = p; });
        Frames(1);
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        world.Events().PointerDown(0, PointerKind::Touch, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            world.Events().PointerMove(0, Vec2::Lerp(from, to, float(i) / steps));
            Frames(1);
        }
        world.Events().PointerUp(0, to);
        Frames(1);
    }
    ScrollView* scroll = nullptr;
    Node* content = nullptr;
    Vec2 reported{-1, -1};
};

TEST_F(ScrollViewTest, StartsAtTheTopAndDragsTheContent) {
    EXPECT_FLOAT_EQ(content->LocalPosition().y, -400);  // top edges aligned
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    scroll->SetInertia(false);
    Drag({0, 0}, {0, 300}, 10);
    EXPECT_NEAR(content->LocalPosition().y, -100, 1);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 300.0f / 800, 0.01);
    EXPECT_NEAR(reported.y, scroll->NormalizedPosition().y, 1e-4);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 0) << "horizontal scrolling is off";
}

TEST_F(ScrollViewTest, InertiaCarriesOnAndEdgesSpringBack) {
    Drag({0, -100}, {0, 100}, 4);  // a quick flick upwards
    const float released = content->LocalPosition().y;
    Frames(10);
    EXPECT_GT(content->LocalPosition().y, released + 10);
    Frames(300);
    EXPECT_NEAR(scroll->Velocity().y, 0, 1e-3);

    // Pulled down past the top: it follows at half speed, then returns to the edge.
    scroll->SetNormalizedPosition({0, 1});
    Frames(1);
    Drag({0, 100}, {0, -100}, 10);
    EXPECT_LT(content->LocalPosition().y, -400);
    EXPECT_GT(content->LocalPosition().y, -600);
    Frames(120);
    EXPECT_NEAR(content->LocalPosition().y, -400, 0.5);
}

TEST_F(ScrollViewTest, NormalizedPositionRoundTrips) {
    for (float n : {0.0f, 0.25f, 1.0f}) {
        scroll->SetNormalizedPosition({0, n});
        EXPECT_NEAR(scroll->NormalizedPosition().y, n, 1e-4);
    }
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 400) << "bottom edges aligned";
}

TEST_F(WidgetsTest, HorizontalScrollViewMovesOnlySideways) {
    Node* view = Make(world.Root(), "strip", {400, 100});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetDirections(true, false);
    scroll->SetInertia(false);
    Node* content = Make(*view, "content", {1000, 100});
    scroll->SetContent(content);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 300) << "left edges aligned";
    world.Events().PointerDown(0, PointerKind::Touch, {100, 0});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        world.Events().PointerMove(0, {100 - 30.0f * i, 20.0f * i});
        Frames(1);
    }
    world.Events().PointerUp(0, {-200, 200});
    Frames(1);
    EXPECT_NEAR(content->LocalPosition().x, 0, 1);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 0);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.5f, 0.01f);
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -300) << "right edges aligned";
}

TEST_F(WidgetsTest, InputFieldEditsTheFocusedText) {
    Node *labelNode = nullptr, *hintNode = nullptr;
    InputField* field = MakeField(labelNode, hintNode);
    auto* label = labelNode->GetComponent<Text>();
    field->SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    field->SetOnValueChanged([&](const std::string& t) { changes.push_back(t); });
    field->SetOnEndEdit([&](const std::string& t) { ends.push_back(t); });
    std::vector<InputField*> focusSeen;
    InputField::SetFocusObserver([&](InputField* f) { focusSeen.push_back(f); });

    EXPECT_TRUE(hintNode->ActiveSelf());
    Tap({0, 0});
    ASSERT_TRUE(field->IsFocused());
    field->InsertText("ab");
    field->InsertText("ไทย");  // three characters
    field->InsertText("xyz");  // only one more fits
    EXPECT_EQ(field->GetText(), "abไทยx");
    EXPECT_EQ(label->GetText(), "abไทยx");
    EXPECT_FALSE(hintNode->ActiveSelf());
    field->HandleKey("BACKSPACE");
    field->HandleKey("BACKSPACE");
    EXPECT_EQ(field->GetText(), "abไท");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abไทย", "abไทยx", "abไทย", "abไท"}));

    InputField::NotifyPress({0, 30});  // inside: keeps the focus
    EXPECT_TRUE(field->IsFocused());
    InputField::NotifyPress({0, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abไท"});

    field->Focus();
    field->HandleKey("RETURN");
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(focusSeen, (std::vector<InputField*>{field, nullptr, field, nullptr}));
    InputField::SetFocusObserver({});
}

// An input method composes in the field before it commits; a paste lands on one line and
// the limit cuts it.
TEST_F(WidgetsTest, InputFieldShowsCompositionAndTakesPastes) {
    Node *labelNode = nullptr, *hintNode = nullptr;
    InputField* field = MakeField(labelNode, hintNode);
    auto* label = labelNode->GetComponent<Text>();
    field->SetCharacterLimit(254);
    std::vector<std::string> changes;
    field->SetOnValueChanged([&](const std::string& t) { changes.push_back(t); });
    field->Focus();

    field->InsertText("nguy");
    field->SetComposition("ê");
    EXPECT_EQ(label->GetText(), "nguyê");
    EXPECT_EQ(field->GetText(), "nguy") << "a composition is not text yet";
    EXPECT_FALSE(hintNode->ActiveSelf());
    field->HandleKey("BACKSPACE");
    EXPECT_EQ(field->GetText(), "nguy") << "the input method edits its composition";
    field->SetComposition("ễ");
    field->InsertText("ễ");
    EXPECT_EQ(field->GetText(), "nguyễ");
    EXPECT_EQ(label->GetText(), "nguyễ");
    EXPECT_EQ(changes, (std::vector<std::string>{"nguy", "nguyễ"}));

    field->SetText("");
    field->Paste("a@b.co\r\n");
    EXPECT_EQ(field->GetText(), "a@b.co");
    field->SetText("");
    field->Paste(std::string(100000, 'x'));
    EXPECT_EQ(field->GetText(), std::string(254, 'x'));

    field->SetComposition("ก");
    field->Blur();
    EXPECT_TRUE(field->Composition().empty()) << "an unfinished composition goes with the edit";
    EXPECT_EQ(label->GetText(), std::string(254, 'x'));
}

TEST_F(WidgetsTest, HidingAFocusedFieldDropsTheFocusQuietly) {
    Node* node = Make(world.Root(), "field", {600, 100});
    auto* field = node->AddComponent<InputField>();
    int ends = 0;
    field->SetOnEndEdit([&](const std::string&) { ++ends; });
    field->Focus();
    node->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace engine
