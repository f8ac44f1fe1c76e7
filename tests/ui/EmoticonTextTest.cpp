/*
 * Tests a label that turns marks such as #ok into pictures and lays them out together with the
 * text between them. SetText rebuilds the node's children, one per piece, and the tests read the
 * result from the names and positions of those children. Emoticons and item size are set before
 * the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/EmoticonText.h"

namespace {

using ui::EmoticonText;

// Children in order: an emoticon by its name, a run of text as "text" and its index.
std::vector<std::string> Pieces(const engine::Node& node) {
    std::vector<std::string> pieces;
    for (size_t i = 0; i < node.ChildCount(); ++i) pieces.push_back(node.Child(i)->Name());
    return pieces;
}

struct Label {
    engine::Node node{"label"};
    EmoticonText* text = nullptr;

    explicit Label(float width) {
        node.SetSize({width, 400});
        text = node.AddComponent<EmoticonText>();
        // "ok" stands before "okay" on purpose: taking the first match would split #okay into a
        // picture and the text "ay". The pictures are null because names are enough here.
        text->SetEmoticons({{"ok", nullptr}, {"okay", nullptr}, {"sad_1", nullptr}});
        text->SetItemSize(100);
    }
};

TEST(EmoticonTextTest, KnownMarksBecomePicturesAndTheRestStaysText) {
    // Text runs are numbered on their own, so the y after #sad_1 is text1 although it is the third
    // piece. An unknown mark does not split its run.
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"#ok#sad_1", {"ok", "sad_1"}},
        {"#okay", {"okay"}},  // the longest name wins
        {"a #nope b", {"text0"}},
        {"x#sad_1y#ok", {"text0", "sad_1", "text1", "ok"}},
        {"#", {"text0"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        Label label(1000);
        label.text->SetText(c.text);
        EXPECT_EQ(Pieces(label.node), c.pieces) << c.text;
        // GetText returns the source text with its marks, not what remains after splitting.
        EXPECT_EQ(label.text->GetText(), c.text);
    }
}

TEST(EmoticonTextTest, PiecesFlowFromTheTopLeftAndWrapAtTheWidth) {
    Label label(300);  // three of 100 with gaps of 12 do not fit
    label.text->SetText("#ok#ok#ok#ok");
    ASSERT_EQ(label.node.ChildCount(), 4u);
    const engine::Vec2 first = label.node.Child(0)->LocalPosition();
    EXPECT_EQ(first, (engine::Vec2{-100, 150}));
    EXPECT_EQ(label.node.Child(1)->LocalPosition(), (engine::Vec2{12, 150}));
    EXPECT_EQ(label.node.Child(2)->LocalPosition(), (engine::Vec2{-100, 38}));
    EXPECT_EQ(label.node.Child(3)->LocalPosition(), (engine::Vec2{12, 38}));

    label.text->SetText("#ok");  // rebuilt, not added to
    EXPECT_EQ(Pieces(label.node), (std::vector<std::string>{"ok"}));
}

}  // namespace
