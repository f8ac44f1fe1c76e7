// Buttons, scroll views and input fields driven through the world's pointer events.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"

namespace engine {
namespace {

// At sixty frames a second, Frames(30) stands for half a second.
constexpr float kDt = 1.0f / 60;

// Drives a whole world with fixed time steps, so animations and inertia come out the same however
// fast the machine runs. Tests build nodes under the root, send pointer events and run frames to
// let the widgets react. Positions are measured from the centre: a node of width 200 at the origin
// spans x from -100 to 100.
class WidgetsTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // Frames run while the pointer is down and once more after it is up, so widgets are updated in
    // both states before the caller checks them.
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
        // The field spans x from -300 to 300 and the label, 580 wide, from -290 to 290. The caret
        // and scrolling tests rely on these edges.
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
    // The listeners add 1 and 10, so the sum tells which of them ran: 11 means both, and a further
    // 10 means only this one was left.
    button->AddListener([&] { clicks += 10; });

    world.Events().PointerDown(0, PointerKind::Touch, {0, 0});
    // Ten frames give the shrink time to reach its final scale.
    Frames(10);
    EXPECT_NEAR(node->LocalScale().x, Button::kPressedScale, 1e-4);
    world.Events().PointerUp(0, {0, 0});
    Frames(30);
    EXPECT_EQ(clicks, 11);
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);

    button->RemoveListener(id);
    // The button reaches 100 to each side and 50 up and down, so (90, 40) is just inside a corner,
    // while x = 150 below is past the edge.
    Tap({90, 40});
    EXPECT_EQ(clicks, 21);
    Tap({150, 0});  // outside
    EXPECT_EQ(clicks, 21);

    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 21);
    // Only one frame has passed since the release, too few to spring back fully, so a scale of 1
    // means the press never shrank the button.
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);
}

// A press has to remember the button's resting scale, not the scale it happens to have at that
// moment. Otherwise each quick tap would start from a slightly shrunken size and the button would
// end up smaller. The rest scale of 1.5 also catches a release that simply returns to 1.
TEST_F(WidgetsTest, QuickRepeatedTapsLeaveAButtonAtItsSize) {
    // Each press lands while the last release is still springing back, as a fast double tap does.
    for (const float restScale : {1.0f, 1.5f}) {
        Node* node = Make(world.Root(), "shiftBtn", {200, 100});
        node->SetLocalScale({restScale, restScale});
        node->AddComponent<Button>();
        for (int tap = 0; tap < 4; ++tap) {
            world.Events().PointerDown(0, PointerKind::Touch, {0, 0});
            Frames(3);
            world.Events().PointerUp(0, {0, 0});
            // A single frame is too short for the spring to finish, so the next press starts in
            // the middle of it.
            Frames(1);
        }
        Frames(30);
        EXPECT_NEAR(node->LocalScale().x, restScale, 1e-4);
        EXPECT_NEAR(node->LocalScale().y, restScale, 1e-4);
        // Both rounds use the same place, so the first button has to be gone before the second one
        // is pressed.
        node->Destroy();
        Frames(1);
    }
}

// The areas overlap on purpose. The footer spans y from -200 to -100, the viewport from -100 to
// 100, and the row from -150 to -50. A tap at -130 is within both buttons but outside the mask, so
// it must reach the footer; a tap at -80 is on the visible part of the row and above the footer.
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

// A 400 high view over 1200 high content leaves 800 units to scroll. The content's y runs from
// -400, where the top edges meet and the normalized position is 1, to 400, where the bottom edges
// meet and it is 0.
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
    // Runs a frame after each move, so the view sees steady motion. The number of steps sets the
    // speed: the same distance in fewer steps is a faster flick.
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
    // Starts outside the range from 0 to 1, so a callback that never ran cannot pass for a real
    // position.
    Vec2 reported{-1, -1};
};

TEST_F(ScrollViewTest, StartsAtTheTopAndDragsTheContent) {
    EXPECT_FLOAT_EQ(content->LocalPosition().y, -400);  // top edges aligned
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    // Without inertia the content stays where the finger left it, so its position can be compared
    // with the length of the drag.
    scroll->SetInertia(false);
    Drag({0, 0}, {0, 300}, 10);
    // The content follows the finger one to one: -400 + 300 = -100. That is 300 of the 800 units,
    // so the normalized position drops from 1 to 0.625.
    EXPECT_NEAR(content->LocalPosition().y, -100, 1);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 300.0f / 800, 0.01);
    EXPECT_NEAR(reported.y, scroll->NormalizedPosition().y, 1e-4);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 0) << "horizontal scrolling is off";
}

TEST_F(ScrollViewTest, InertiaCarriesOnAndEdgesSpringBack) {
    // Moves 50 units per frame, which leaves plenty of speed at the release.
    Drag({0, -100}, {0, 100}, 4);  // a quick flick upwards
    const float released = content->LocalPosition().y;
    Frames(10);
    EXPECT_GT(content->LocalPosition().y, released + 10);
    // Five seconds are enough for the movement to die out, whether it slows down by itself or
    // meets an edge.
    Frames(300);
    EXPECT_NEAR(scroll->Velocity().y, 0, 1e-3);

    // Pulled down past the top: it follows at half speed, then returns to the edge.
    scroll->SetNormalizedPosition({0, 1});
    Frames(1);
    // At half speed a pull of 200 units moves the content about 100, to around -500. The two
    // bounds ask only that it left the edge and lagged behind the finger.
    Drag({0, 100}, {0, -100}, 10);
    EXPECT_LT(content->LocalPosition().y, -400);
    EXPECT_GT(content->LocalPosition().y, -600);
    Frames(120);
    EXPECT_NEAR(content->LocalPosition().y, -400, 0.5);
}

TEST_F(ScrollViewTest, NormalizedPositionRoundTrips) {
    // The value 0.25 puts the content at y = 400 - 0.25 * 800 = 200, a point between the edges,
    // where a mistake in scale or sign would show.
    for (float n : {0.0f, 0.25f, 1.0f}) {
        scroll->SetNormalizedPosition({0, n});
        EXPECT_NEAR(scroll->NormalizedPosition().y, n, 1e-4);
    }
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 400) << "bottom edges aligned";
}

// The content is 600 wider than the view, so its x runs from 300 to -300. The normalized x grows
// as the content moves left, the opposite sign to the vertical case, where a larger value means a
// lower y.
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
        // The finger also climbs 200 units, which must not move the content vertically. Sideways
        // it covers 300 of the 600 units, from x = 300 to 0, which is the normalized position 0.5.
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
    // The limit counts characters, not bytes: each Thai letter takes three bytes in UTF-8 but uses
    // up one place. After "ab" and three Thai letters, five of the six places are taken.
    field->SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    field->SetOnValueChanged([&](const std::string& t) { changes.push_back(t); });
    field->SetOnEndEdit([&](const std::string& t) { ends.push_back(t); });
    std::vector<InputField*> focusSeen;
    // The observer is shared by all fields and holds a reference to a local vector, so it must be
    // cleared before the test returns.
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
    // Each backspace removes a whole character, first the one-byte x and then all three bytes of
    // the last Thai letter.
    field->HandleKey("BACKSPACE");
    field->HandleKey("BACKSPACE");
    EXPECT_EQ(field->GetText(), "abไท");
    // One report per edit, with the text as it stands after the limit was applied: "xyz" shows up
    // as a single added x.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abไทย", "abไทยx", "abไทย", "abไท"}));

    // The field reaches 50 units above its centre, so y = 30 is inside and y = 500 is not. A press
    // outside ends the edit and reports the final text.
    InputField::NotifyPress({0, 30});  // inside: keeps the focus
    EXPECT_TRUE(field->IsFocused());
    InputField::NotifyPress({0, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abไท"});

    field->Focus();
    field->HandleKey("RETURN");
    EXPECT_EQ(ends.size(), 2u);
    // The observer gets the field when it gains the focus and null when it loses it, here once
    // through a press elsewhere and once through the return key.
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
    // The label shows the committed text with the composition added, while the field's own text
    // and the change callback leave it out.
    field->SetComposition("ê");
    EXPECT_EQ(label->GetText(), "nguyê");
    EXPECT_EQ(field->GetText(), "nguy") << "a composition is not text yet";
    EXPECT_FALSE(hintNode->ActiveSelf());
    field->HandleKey("BACKSPACE");
    EXPECT_EQ(field->GetText(), "nguy") << "the input method edits its composition";
    field->SetComposition("ễ");
    // Committing replaces the composition; if it were left in place, the label would show the
    // letter twice.
    field->InsertText("ễ");
    EXPECT_EQ(field->GetText(), "nguyễ");
    EXPECT_EQ(label->GetText(), "nguyễ");
    // Neither of the two compositions nor the ignored backspace appears here, only the two
    // insertions.
    EXPECT_EQ(changes, (std::vector<std::string>{"nguy", "nguyễ"}));

    field->SetText("");
    field->Paste("a@b.co\r\n");
    EXPECT_EQ(field->GetText(), "a@b.co");
    field->SetText("");
    field->Paste(std::string(100000, 'x'));
    EXPECT_EQ(field->GetText(), std::string(254, 'x'));

    // The field is full at this point, so the label must go back to exactly the 254 characters
    // once the composition is dropped.
    field->SetComposition("ก");
    field->Blur();
    EXPECT_TRUE(field->Composition().empty()) << "an unfinished composition goes with the edit";
    EXPECT_EQ(label->GetText(), std::string(254, 'x'));
}

// Keys, typing, pasting and composing act at the caret, which steps over whole letters:
// a Thai consonant with its vowel and tone marks, a Vietnamese letter with combining
// accents. One backspace takes one mark.
TEST_F(WidgetsTest, InputFieldEditsAtTheCaret) {
    struct Case {
        const char* start;
        std::vector<std::string> steps;  // a key name, "+text" typed, "~text" pasted
        const char* text;
        size_t caretChars;  // characters before the caret
        // Zero means no limit: the cases that leave it out can grow beyond their starting text.
        int limit = 0;
    };
    // The first Thai letter here is three characters: a consonant, a vowel mark and a tone mark.
    // From HOME, one RIGHT passes all three, so a typed X makes four characters before the caret.
    // BACKSPACE takes only the tone mark and leaves two, while DELETE removes the whole letter.
    // With a limit of 6, "abcd" has room for two of the three typed letters, and the caret stops
    // after those two.
    const Case cases[] = {
        {"abc", {"HOME", "RIGHT", "+X"}, "aXbc", 2},
        {"abc", {"LEFT", "BACKSPACE"}, "ac", 1},
        {"abc", {"HOME", "DELETE"}, "bc", 0},
        {"abc", {"HOME", "LEFT", "BACKSPACE", "END", "RIGHT", "DELETE"}, "abc", 3},
        {"abc", {"HOME", "RIGHT", "END", "+d"}, "abcd", 4},
        {"กี่ข", {"HOME", "RIGHT", "+X"}, "กี่Xข", 4},
        {"กี่ข", {"LEFT", "BACKSPACE"}, "กีข", 2},
        {"กี่ข", {"HOME", "DELETE"}, "ข", 0},
        {"e\xcc\x82\xcc\x81n", {"LEFT", "LEFT", "+X"}, "Xe\xcc\x82\xcc\x81n", 1},
        {"abcd", {"HOME", "+XYZ"}, "XYabcd", 2, 6},
        {"a@b", {"HOME", "~x\r\ny\tz"}, "xyza@b", 3},
        {"a@b", {"HOME", "~xyz"}, "xya@b", 2, 5},
    };
    for (const Case& c : cases) {
        Node *labelNode = nullptr, *hintNode = nullptr;
        InputField* field = MakeField(labelNode, hintNode);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.start);
        // The caret now stands at the end of the text: in the second case LEFT and BACKSPACE
        // remove the b, not the a.
        field->Focus();
        for (const std::string& step : c.steps) {
            if (step[0] == '+') {
                field->InsertText(step.substr(1));
            } else if (step[0] == '~') {
                field->Paste(step.substr(1));
            } else {
                field->HandleKey(step);
            }
        }
        const std::string where = std::string(c.start) + " then " + ::testing::PrintToString(c.steps);
        EXPECT_EQ(field->GetText(), c.text) << where;
        // The caret index is an offset in bytes, so it can cut the string directly, but it has to
        // be turned into characters before it is compared.
        const std::string before = field->GetText().substr(0, field->CaretIndex());
        size_t chars = 0;
        // Counts the bytes that start a UTF-8 character by skipping continuation bytes, whose top
        // two bits are 10. A Thai consonant with two marks is nine bytes and counts as 3.
        for (char ch : before) chars += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
        EXPECT_EQ(chars, c.caretChars) << where;
        // Every case builds its field in the same place, so the old one gives up the focus and is
        // removed first.
        field->Blur();
        field->GetNode()->Destroy();
        Frames(1);
    }

    // A composition shows at the caret and is not text until committed there.
    Node *labelNode = nullptr, *hintNode = nullptr;
    InputField* field = MakeField(labelNode, hintNode);
    field->SetText("ngn");
    field->Focus();
    field->HandleKey("LEFT");
    // With the caret between "ng" and "n", the composition appears in the middle of the label and
    // not at its end.
    field->SetComposition("uyê");
    EXPECT_EQ(labelNode->GetComponent<Text>()->GetText(), "nguyên");
    EXPECT_EQ(field->GetText(), "ngn");
    field->InsertText("uyê");
    // Removing the final n shows that the commit left the caret right after the inserted letters.
    field->HandleKey("DELETE");
    EXPECT_EQ(field->GetText(), "nguyê");
}

// A paste far beyond the limit is cut at once, at the caret, and the log tells its length
// but never its text (it may be an e-mail address).
TEST_F(WidgetsTest, AHugePasteIsCutQuicklyAndLoggedWithoutItsText) {
    Node *labelNode = nullptr, *hintNode = nullptr;
    InputField* field = MakeField(labelNode, hintNode);
    field->SetCharacterLimit(254);
    field->SetText("@b.co");
    field->Focus();
    field->HandleKey("HOME");
    std::string log;
    // The capture points at a local string, so it is switched off again as soon as the paste is
    // done.
    Log::SetCapture(&log);
    std::string huge;
    // The line break is dropped by the paste, so each of the 25000 rounds leaves four characters,
    // which makes the 100000 that the log has to name.
    for (int i = 0; i < 100000 / 4; ++i) huge += "q\xc3\xa9\n\xe0\xb8\x81z";  // "qé\nกz": 4 characters
    const auto start = std::chrono::steady_clock::now();
    field->Paste(huge);
    const auto took = std::chrono::steady_clock::now() - start;
    Log::SetCapture(nullptr);
    // The bound is generous for one pass over the text but rules out work that grows with the
    // square of its length, such as inserting and laying out one character at a time.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 100);
    // The field already holds 5 characters, which leaves 254 - 5 = 249 places: 62 whole rounds of
    // four, and one more q.
    std::string expected;  // the 249 characters that fit before "@b.co"
    for (int i = 0; i < 62; ++i) expected += "q\xc3\xa9\xe0\xb8\x81z";
    expected += "q";
    EXPECT_EQ(field->GetText(), expected + "@b.co");
    // Both sides are in bytes: 62 rounds of 7 bytes and the last q make 435, right before the
    // "@b.co" that was there already.
    EXPECT_EQ(field->CaretIndex(), expected.size());
    EXPECT_NE(log.find("100000 characters"), std::string::npos) << log;
    EXPECT_EQ(log.find("q\xc3\xa9"), std::string::npos) << "no pasted text in the log";
    EXPECT_EQ(log.find("@b.co"), std::string::npos) << "nor the field's";
}

// With a real font the caret stands after the letters it follows, a press in the text puts
// it at the nearest letter boundary, and its rectangle (for the candidate window) follows.
TEST_F(WidgetsTest, APressInTheTextPlacesTheCaret) {
    Assets assets{BP_DATA_DIR};
    Node *labelNode = nullptr, *hintNode = nullptr;
    InputField* field = MakeField(labelNode, hintNode);
    auto* label = labelNode->GetComponent<Text>();
    label->SetFont(assets.GetFont("Font/NotoSans-Bold"));
    label->SetFontSize(40);
    // Fitting and wrapping are off so that the letters keep their widths at size 40 on a single
    // line.
    label->SetBestFit(false);
    label->SetWrap(false);
    label->SetAlignment(HAlign::Left, VAlign::Middle);
    field->SetText("mmmm@iiii.co");
    field->Focus();
    field->HandleKey("HOME");
    std::vector<float> xs;
    // Twelve characters have thirteen caret stops, from before the first to after the last, hence
    // the inclusive bound. The last RIGHT finds the caret at the end already.
    for (size_t i = 0; i <= field->GetText().size(); ++i) {
        xs.push_back(field->CaretWorldRect().x);
        field->HandleKey("RIGHT");
    }
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]) << "stop " << i;
    EXPECT_NEAR(xs.front(), -290, 2) << "the label box starts at x = -290";
    EXPECT_GT(xs[4] - xs[0], 2 * (xs[12] - xs[8])) << "four m are wider than four i and a dot";
    const Rect caret = field->CaretWorldRect();
    EXPECT_GT(caret.h, 30);
    EXPECT_LT(caret.y, 0);
    EXPECT_GT(caret.y + caret.h, 0) << "the caret sits on the label's middle line";

    // A press just right of the middle of a letter boundary picks that boundary.
    for (size_t stop : {size_t{0}, size_t{2}, size_t{5}, size_t{9}, size_t{12}}) {
        // One unit to the right of a stop is still far closer to it than to the next one, so the
        // press has to choose this stop.
        Tap({xs[stop] + 1, 0});
        EXPECT_EQ(field->CaretIndex(), stop);
    }
    // The point lies within the label, which ends at x = 290, but beyond the last letter, so the
    // caret goes to the end.
    Tap({280, 0});  // far right of the text
    EXPECT_EQ(field->CaretIndex(), field->GetText().size());
}

// A field is one line: a text longer than the label's box neither wraps nor shrinks; it
// scrolls so the caret stays inside the box wherever it goes, and a text that fits stays put.
TEST_F(WidgetsTest, ALongTextStaysOneLineAndKeepsTheCaretInTheBox) {
    Assets assets{BP_DATA_DIR};
    struct Case {
        const char* text;
        bool overflows;
    };
    const Case cases[] = {
        {"a.very.long.name.for.a.payout@some-mail-provider-example.com", true},
        {"ผู้เล่นที่มีชื่อยาวมากจริงๆ@ตัวอย่างอีเมลยาวมาก.com", true},
        {"nguyễn.thị.phương.thảo.1990@hộp-thư-điện-tử.vn", true},
        {"me@x.co", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Node *labelNode = nullptr, *hintNode = nullptr;
        InputField* field = MakeField(labelNode, hintNode);
        auto* label = labelNode->GetComponent<Text>();
        label->SetFont(assets.GetFont("Font/NotoSans-Regular"));
        label->SetFontSize(40);
        label->SetAlignment(HAlign::Left, VAlign::Middle);
        // Taken as a copy before any typing, because an overflowing text makes the label wider and
        // moves it. All later checks compare with this original box.
        const Rect box = labelNode->LocalRect();  // the label's box, centred on the world's origin
        const auto caretInBox = [&] {
            const Rect caret = field->CaretWorldRect();
            // Half a unit of slack on each side allows for rounding.
            return caret.x >= box.x - 0.5f && caret.x + caret.w <= box.x + box.w + 0.5f;
        };
        field->Focus();
        field->InsertText(c.text);
        const TextLayout& layout = label->Layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        // Every fragment must keep the full 40 pixels; a smaller size would mean that the text was
        // shrunk to fit.
        for (const TextFragment& f : layout.lines[0].fragments) EXPECT_EQ(f.px, 40) << f.text;
        EXPECT_EQ(label->PreferredSize().x > box.w, c.overflows);
        EXPECT_TRUE(caretInBox()) << "at the end";
        field->HandleKey("HOME");
        EXPECT_TRUE(caretInBox()) << "at the start";
        EXPECT_NEAR(field->CaretWorldRect().x, box.x, 2) << "the text's start is back in view";
        // Thirty steps end inside the long texts. The short one has only seven characters, so
        // there the caret just stays at the end.
        for (size_t i = 0; i < 30; ++i) field->HandleKey("RIGHT");
        EXPECT_TRUE(caretInBox()) << "in the middle";
        field->SetText(c.text);
        EXPECT_TRUE(caretInBox()) << "after the text was set";
        if (!c.overflows) {
            // A text that fits must leave the label exactly as it was made, neither moved nor
            // widened.
            EXPECT_EQ(labelNode->LocalPosition().x, 0);
            EXPECT_EQ(labelNode->Size().x, box.w);
        }
        field->Blur();
        // Set while its panel is hidden, the text is scrolled once the field is shown.
        field->SetText("");
        field->GetNode()->SetActive(false);
        field->SetText(c.text);
        field->GetNode()->SetActive(true);
        // The label is checked only after a frame with the panel shown again, which gives the
        // field the chance to scroll the text set while it was hidden.
        world.Frame(1.0f / 60);
        const Rect shown = labelNode->LocalRect();
        // The label's right edge in its parent's space: its own position plus the right side of
        // its local rectangle. For a long text the wider label is shifted left until this edge
        // meets the box's right side, give or take 8 units.
        const float right = labelNode->LocalPosition().x + shown.x + shown.w;
        EXPECT_EQ(labelNode->Size().x > box.w, c.overflows) << "when shown";
        EXPECT_LE(right, box.x + box.w + 0.5f) << "the text's end is in view when shown";
        EXPECT_GE(right, box.x + box.w - 8) << "the text's end is in view when shown";
    }
}

// Hiding is not the same as finishing an edit: the shared focus is cleared, since a hidden field
// must not go on taking keys, but the end-of-edit callback stays silent, unlike after a press
// outside or the return key.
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
