// Labels with the packaged fonts: shaping, fallback faces, best fit, links, pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/Screenshot.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

class TextRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = assets.GetFont("Font/NotoSans-Regular");
        ASSERT_NE(font, nullptr) << "fonts are packaged into " << BP_DATA_DIR;
    }
    Text* Label(Node& parent, const std::string& name, const std::string& text, Vec2 size, Vec2 position,
                int px) {
        Node* n = parent.CreateChild(name);
        n->SetSize(size);
        n->SetLocalPosition(position);
        n->SetColor({0.1f, 0.1f, 0.1f, 1});
        auto* label = n->AddComponent<Text>(text);
        label->SetFont(font);
        label->SetFontSize(px);
        label->SetBestFit(false);
        return label;
    }

    Assets assets{BP_DATA_DIR};
    std::shared_ptr<FontFamily> font;
};

TEST_F(TextRenderTest, ScriptsGetTheirOwnFaces) {
    // Without the Thai face the primary font would draw empty boxes of one width each.
    const float thai = font->Advance(FontRole::Thai, "Thai", 40, "ข้อตกลงผู้ใช้");
    const float boxes = font->Advance(FontRole::Primary, "Latn", 40, "ข้อตกลงผู้ใช้");
    EXPECT_GT(thai, 0);
    EXPECT_NE(thai, boxes);
    EXPECT_GT(font->Advance(FontRole::Cjk, "Hani", 40, "隐私政策"), 100);
    // Combining marks add no width: shaped Vietnamese is as wide as its base letters allow.
    EXPECT_LT(font->Advance(FontRole::Primary, "Latn", 40, "Điều khoản"),
              font->Advance(FontRole::Primary, "Latn", 40, "Dieu khoan") * 1.1f);
}

TEST_F(TextRenderTest, BestFitKeepsLongTextInsideItsBox) {
    World world;
    Text* label =
        Label(world.Root(), "label", "Política de Privacidade & Termos de Uso do jogo", {300, 90}, {}, 60);
    label->SetBestFit(true, 8);
    const TextLayout& layout = label->Layout();
    EXPECT_FALSE(layout.overflow);
    EXPECT_LT(layout.fontSize, 60);
    EXPECT_LE(layout.height, 90);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 300);
    // Unconstrained, the same text is one line at the requested size.
    const Vec2 natural = label->PreferredSize();
    EXPECT_GT(natural.x, 300);
    EXPECT_NEAR(natural.y, font->Metrics(FontRole::Primary, 60).lineHeight, 1);
}

TEST_F(TextRenderTest, ClickingALinkReportsItsSpan) {
    World world;
    Text* label = Label(world.Root(), "agreement",
                        "I agree to the <color=#574e45>#u#hPrivacy Policy#h#u</color> & "
                        "<color=#574e45>#u#hTerms of Use#h#u</color>",
                        {900, 200}, {0, 0}, 40);
    label->SetAlignment(HAlign::Center, VAlign::Middle);
    std::vector<std::string> clicked;
    label->SetOnLinkClick([&](const RichLink& link) { clicked.push_back(link.text); });
    ASSERT_TRUE(label->GetNode()->RaycastTarget());
    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.linkAreas.size(), 2u);
    auto tapBoxPoint = [&](float bx, float by) {
        const Rect r = label->GetNode()->LocalRect();
        const Vec2 world2 = label->GetNode()->TransformPoint({r.x + bx, r.y + r.h - by});
        world.Events().PointerDown(0, PointerKind::Touch, world2);
        world.Frame(1.0f / 60);
        world.Events().PointerUp(0, world2);
        world.Frame(1.0f / 60);
    };
    for (const LinkArea& area : layout.linkAreas) tapBoxPoint(area.x + area.w / 2, area.y + area.h / 2);
    tapBoxPoint(layout.lines[0].fragments[0].x + 5, layout.lines[0].top + 5);  // "I agree"
    EXPECT_EQ(clicked, (std::vector<std::string>{"Privacy Policy", "Terms of Use"}));
}

// Thai, Vietnamese and Chinese lines drawn headless, checked pixel by pixel: ink only in
// the labels' boxes, and an underline under the link.
TEST_F(TextRenderTest, InternationalTextInAScreenshot) {
    World world;
    Node* bg = world.Root().CreateChild("bg");
    bg->SetSize({1080, 1920});
    bg->AddComponent<Image>();
    struct Line {
        const char* text;
        float y;
    };
    const Line lines[] = {
        {"นโยบายความเป็นส่วนตัว", 600}, {"ข้อตกลงผู้ใช้ ภาษาไทย", 450},
        {"chính sách bảo mật", 300}, {"Điều khoản Sử dụng", 150},
        {"隐私政策 使用条款", 0},    {"Agree <color=#d03020>#u#hTerms of Use#h#u</color>", -150},
    };
    std::vector<Node*> boxes;
    for (const Line& line : lines) {
        Text* label = Label(world.Root(), "line", line.text, {1000, 120}, {0, line.y}, 64);
        label->SetAlignment(HAlign::Center, VAlign::Middle);
        boxes.push_back(label->GetNode());
    }
    const testutil::TempDir temp;
    const std::filesystem::path file = temp.path() / "international-text.png";
    std::string error;
    ASSERT_TRUE(SaveScreenshot(world.Root(), Color::White(), file, error)) << error;

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto px = [&](int x, int y) { return static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4; };
    std::vector<int> ink(boxes.size(), 0);
    int strayInk = 0, underline = 0;
    for (int y = 0; y < img->h; ++y) {
        int redRun = 0;
        for (int x = 0; x < img->w; ++x) {
            const uint8_t* p = px(x, y);
            const bool dark = p[0] < 100 && p[1] < 100 && p[2] < 100;
            const bool red = p[0] > 180 && p[1] < 90 && p[2] < 90;
            redRun = red ? redRun + 1 : 0;
            if (redRun == 150) ++underline;
            if (!dark && !red) continue;
            int box = -1;
            for (size_t i = 0; i < boxes.size(); ++i) {
                if (std::abs((960.0f - y) - boxes[i]->LocalPosition().y) <= 60 && x >= 40 && x < 1040)
                    box = int(i);
            }
            box >= 0 ? ++ink[box] : ++strayInk;
        }
    }
    SDL_FreeSurface(img);
    for (size_t i = 0; i < ink.size(); ++i) EXPECT_GT(ink[i], 800) << lines[i].text;
    EXPECT_EQ(strayInk, 0);
    EXPECT_GE(underline, 1) << "the link is underlined";
}

}  // namespace
}  // namespace engine
