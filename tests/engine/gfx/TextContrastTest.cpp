// The contrast measure over small scenes whose answer is known.
#include <gtest/gtest.h>

#include "engine/ColorContrast.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/TextContrast.h"

namespace engine {
namespace {

// Each test gets a fresh world, since gtest builds a new fixture for every test. Plate and Label
// build the scene, and Find looks up the result by the node path that the two names make.
class TextContrastTest : public ::testing::Test {
  protected:
    // Plates are 200 high by default and the test sets them 300 apart, so neighbours never overlap
    // and each label has one known colour behind it.
    Node* Plate(const std::string& name, Color color, Vec2 at, Vec2 size = {1000, 200}) {
        Node* n = world.Root().CreateChild(name);
        n->SetSize(size);
        n->SetLocalPosition(at);
        n->SetColor(color);
        n->AddComponent<Image>();
        return n;
    }
    // The node is named "label" under every plate, so a plate "dark" gives the path "dark/label".
    // Best fit stays off because the pixel size decides which ratio is required.
    Text* Label(Node* parent, const std::string& text, Color color, int px = 40) {
        Node* n = parent->CreateChild("label");
        n->SetSize({900, 150});
        n->SetColor(color);
        auto* label = n->AddComponent<Text>(text);
        label->SetFont(assets.GetFont("Font/NotoSans-Bold"));
        label->SetFontSize(px);
        label->SetBestFit(false);
        label->SetAlignment(HAlign::Center, VAlign::Middle);
        return label;
    }
    // The pointer leads into the given vector and is good only as long as that vector lives. Null
    // means the label was not measured, which the covered case relies on.
    const LabelContrast* Find(const std::vector<LabelContrast>& all, const std::string& path) {
        for (const LabelContrast& c : all)
            if (c.path == path) return &c;
        return nullptr;
    }

    World world;
    Assets assets{BP_DATA_DIR};
};

TEST_F(TextContrastTest, LuminanceAndRatioFollowTheStandardFormula) {
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(Color::Black()), RelativeLuminance(Color::White())), 21.0f,
                0.01f);
    // Grey 119 of 255 has a luminance of about 0.184, so against white the ratio is 1.05 / 0.234 =
    // 4.48, just short of 4.5.
    const Color grey = Color::ParseHex("#777777", Color::White());
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(grey), 1.0f), 4.48f, 0.01f);
    for (const char* hex : {"#ff00ff", "#00c0ff", "#ffd000", "#3050ff", "#30c060"}) {
        const Color c = Color::ParseHex(hex, Color::White());
        EXPECT_GE(ContrastRatio(RelativeLuminance(ReadableInk(c)), RelativeLuminance(c)), 4.5f) << hex;
    }
}

TEST_F(TextContrastTest, MeasuresInkAgainstWhatIsBehindIt) {
    Label(Plate("dark", Color::White(), {0, 500}), "Black on white", Color::Black());
    // These greys have luminances of about 0.246 and 0.184, which makes 0.296 / 0.234, a ratio
    // near 1.26.
    Label(Plate("pale", Color::ParseHex("#888888", Color::White()), {0, 200}), "Grey on grey",
          Color::ParseHex("#777777", Color::White()));
    // This grey on white comes to about 3.45, between the two limits: it passes only because 60 px
    // lowers the requirement to 3.
    Text* big = Label(Plate("large", Color::White(), {0, -100}), "Large grey",
                      Color::ParseHex("#8a8a8a", Color::White()), 60);
    Text* outlined =
        Label(Plate("outlined", Color::White(), {0, -400}), "White on its outline", Color::White());
    // White ink on a white plate would score 1, so a high ratio shows that the outline is taken as
    // what lies behind the ink.
    outlined->SetOutline(4, Color::Black());
    // A label under an opaque plate drawn after it shows nothing and is not judged by its ink.
    Label(Plate("covered", Color::White(), {0, -700}), "Hidden", Color::White());
    Plate("cover", Color::Black(), {0, -700}, {1080, 220});

    std::string error;
    const std::vector<LabelContrast> all = MeasureTextContrast(world.Root(), Color::White(), error);
    ASSERT_TRUE(error.empty()) << error;
    const LabelContrast* dark = Find(all, "dark/label");
    ASSERT_NE(dark, nullptr);
    EXPECT_GT(dark->ratio, 15.0f);
    EXPECT_TRUE(dark->Passes());
    const LabelContrast* pale = Find(all, "pale/label");
    ASSERT_NE(pale, nullptr);
    EXPECT_LT(pale->ratio, 1.5f);
    EXPECT_FALSE(pale->Passes());
    const LabelContrast* large = Find(all, "large/label");
    ASSERT_NE(large, nullptr);
    EXPECT_FLOAT_EQ(large->required, 3.0f) << big->FontSize() << " px counts as large";
    EXPECT_TRUE(large->Passes()) << large->ratio;
    const LabelContrast* ring = Find(all, "outlined/label");
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(ring->ratio, 15.0f) << "white ink on a black outline";
    EXPECT_EQ(Find(all, "covered/label"), nullptr);
}

}  // namespace
}  // namespace engine
