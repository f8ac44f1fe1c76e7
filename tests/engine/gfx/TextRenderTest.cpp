// Labels with the packaged fonts: shaping, fallback faces, best fit, links, pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlRenderer.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

// The world is a local of each test that needs one, so the labels in it go before the font and the
// assets they use.
class TextRenderTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs with a null font.
    void SetUp() override {
        font = assets.GetFont("Font/NotoSans-Regular");
        ASSERT_NE(font, nullptr) << "fonts are packaged into " << BP_DATA_DIR;
    }
    // The ink is 0.1 grey, about 26 of 255, which is well under the limit of 100 that the
    // screenshot test uses for dark pixels. Best fit is off, so px is the size drawn unless a test
    // turns it on.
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
    // At 60 px this text is wider than the 300 px box, as the check of its natural width below
    // shows, so the label has to shrink, wrap or do both.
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
    // A label that takes no pointer hits would get none of the taps below, so stop here with a
    // clear reason.
    ASSERT_TRUE(label->GetNode()->RaycastTarget());
    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.linkAreas.size(), 2u);
    // Link areas count y down from the top of the box, while the node's local y runs up, hence r.y
    // + r.h - by. With a local rect of (-450, -100, 900, 200), the box point (10, 20) becomes
    // (-440, 80). A frame runs after the press and another after the release, so each tap is over
    // before the next begins.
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
        // The labels stand 150 apart and are 120 high, which leaves 30 empty rows between boxes
        // where ink would count as stray.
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
    // Rows are found through the pitch, since a surface may pad its rows beyond four bytes a
    // pixel.
    auto px = [&](int x, int y) { return static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4; };
    std::vector<int> ink(boxes.size(), 0);
    int strayInk = 0, underline = 0;
    for (int y = 0; y < img->h; ++y) {
        int redRun = 0;
        for (int x = 0; x < img->w; ++x) {
            const uint8_t* p = px(x, y);
            // Plain ink is about 26 in each channel and the link colour is 208, 48, 32. Paler
            // pixels at the edges of glyphs match neither test and are not counted.
            const bool dark = p[0] < 100 && p[1] < 100 && p[2] < 100;
            const bool red = p[0] > 180 && p[1] < 90 && p[2] < 90;
            redRun = red ? redRun + 1 : 0;
            // Comparing with == counts a long run once, when it reaches 150 pixels, however far it
            // goes on. Strokes of letters at 64 px are much shorter than that, so only an
            // underline gets here.
            if (redRun == 150) ++underline;
            if (!dark && !red) continue;
            int box = -1;
            for (size_t i = 0; i < boxes.size(); ++i) {
                // Image rows count down from the top while scene y counts up from the centre, so
                // row 360 is y 600. The first label, at 600, therefore owns rows 300 to 420.
                // Columns 40 to 1039 are the 1000 px box centred in 1080.
                if (std::abs((960.0f - y) - boxes[i]->LocalPosition().y) <= 60 && x >= 40 && x < 1040)
                    box = int(i);
            }
            box >= 0 ? ++ink[box] : ++strayInk;
        }
    }
    SDL_FreeSurface(img);
    // A low bar for any line of text at 64 px, but one that a missing or nearly empty label fails.
    for (size_t i = 0; i < ink.size(); ++i) EXPECT_GT(ink[i], 800) << lines[i].text;
    EXPECT_EQ(strayInk, 0);
    EXPECT_GE(underline, 1) << "the link is underlined";
}

// In a window at half the design size a label is drawn from a copy at half its pixels, over
// the box the whole image covers; screenshots draw the whole image. The two textures keep
// their ids as the text changes, so a window replaces its copies instead of piling them up.
TEST_F(TextRenderTest, AWindowAtHalfSizeDrawsAHalfSizeCopyOverTheSameBox) {
    World world;
    Text* label = Label(world.Root(), "label", "Touch the start block", {900, 120}, {10, 20}, 60);
    // The bounds start inside out, so the first vertex sets all four of them.
    struct Drawn {
        const Texture* texture = nullptr;
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    };
    // Draws the scene into a renderer that only records, then gathers the bounds of the textured
    // batches. The label is the only node added to the world, so the texture found is its own. No
    // scale asks for the whole image.
    auto draw = [&](std::optional<float> scale) {
        NullRenderer renderer;
        renderer.SetPictureScale(scale);
        RenderScene(world.Root(), renderer, Color::White());
        Drawn d;
        for (const NullRenderer::Batch& batch : renderer.Batches()) {
            if (!batch.texture) continue;
            // The pointer is used after this local renderer is gone, so the test counts on the
            // label keeping both of its textures alive.
            d.texture = batch.texture;
            for (const Vertex& v : batch.vertices) {
                d.left = std::min(d.left, v.position.x), d.right = std::max(d.right, v.position.x);
                d.top = std::min(d.top, v.position.y), d.bottom = std::max(d.bottom, v.position.y);
            }
        }
        return d;
    };
    uint64_t wholeId = 0, halfId = 0;
    for (const char* text : {"Touch the start block", "Touch the start block and draw!"}) {
        label->SetText(text);
        const Drawn whole = draw(std::nullopt), half = draw(0.48f);
        ASSERT_NE(whole.texture, nullptr);
        ASSERT_NE(half.texture, nullptr);
        // Halves are rounded up so that an odd last column or row is kept: 301 pixels give 151.
        EXPECT_EQ(half.texture->Width(), (whole.texture->Width() + 1) / 2) << text;
        EXPECT_EQ(half.texture->Height(), (whole.texture->Height() + 1) / 2) << text;
        EXPECT_EQ(half.left, whole.left) << text;
        EXPECT_EQ(half.top, whole.top) << text;
        // A copy of 151 pixels drawn at double size covers 302, one more than the whole image's
        // 301. The right and bottom edges may therefore go over by up to one, while the left and
        // top must match exactly.
        EXPECT_GE(half.right, whole.right) << text;
        EXPECT_LE(half.right, whole.right + 1) << text;
        EXPECT_GE(half.bottom, whole.bottom) << text;
        EXPECT_LE(half.bottom, whole.bottom + 1) << text;
        // Zero means no ids are noted yet. The first text sets them and the second, longer text
        // must come back with the same two.
        if (wholeId == 0) wholeId = whole.texture->Id(), halfId = half.texture->Id();
        EXPECT_EQ(whole.texture->Id(), wholeId) << text;
        EXPECT_EQ(half.texture->Id(), halfId) << text;
    }
}

// The window's renderer lets go of a label's pixels once uploaded; a screenshot taken after
// draws them again exactly as before. What the window shows from the half-size copy sits
// where the whole image drawn at the same size would.
TEST_F(TextRenderTest, AWindowLetsGoOfLabelPixelsAndScreenshotsStayTheSame) {
    World world;
    Node* bg = world.Root().CreateChild("bg");
    bg->SetSize({1080, 1920});
    bg->AddComponent<Image>();
    Label(world.Root(), "label", "Drag from the ring through every block", {1000, 200}, {0, 300}, 56)
        ->SetOutline(3, Color{0.9f, 0.5f, 0.1f, 1});
    // Copies only the visible bytes of each row, without the padding, so two screenshots can be
    // compared as plain vectors. If drawing fails, the result is empty and the failure is already
    // recorded.
    auto screenshot = [&] {
        std::string error;
        SDL_Surface* shot = RenderToSurface(world.Root(), Color::White(), error);
        EXPECT_NE(shot, nullptr) << error;
        std::vector<uint8_t> bytes;
        if (!shot) return bytes;
        for (int y = 0; y < shot->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
            bytes.insert(bytes.end(), row, row + shot->w * 4);
        }
        SDL_FreeSurface(shot);
        return bytes;
    };
    // The centre of the label's ink (dark pixels) in a 540 x 960 output.
    auto window = [&](bool sizing) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        {
            // The renderer lives only in this inner scope, so it is gone before the pixels are
            // read and the surface it draws into is freed.
            SdlRenderer renderer(SDL_CreateSoftwareRenderer(canvas), 120, true);
            renderer.SetPictureSizing(sizing);
            // The second frame draws the label again after the first has already uploaded it.
            for (int frame = 0; frame < 2; ++frame) RenderScene(world.Root(), renderer, Color::White());
        }
        double sx = 0, sy = 0, ink = 0;
        for (int y = 0; y < canvas->h; ++y)
            for (int x = 0; x < canvas->w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch + x * 4;
                // White gives 0 and black 765, so the background has no pull on the average, and
                // soft edges count in part. This lets the average show shifts smaller than a
                // pixel.
                const double dark = 255.0 * 3 - p[0] - p[1] - p[2];
                sx += dark * x, sy += dark * y, ink += dark;
            }
        SDL_FreeSurface(canvas);
        EXPECT_GT(ink, 0);
        return std::pair{sx / ink, sy / ink};
    };
    // The order matters: this picture is taken before a window has drawn the label. The two later
    // ones come after a window with picture sizing on and one with it off, and must match it byte
    // for byte.
    const std::vector<uint8_t> before = screenshot();
    const auto [halfX, halfY] = window(true);
    EXPECT_TRUE(screenshot() == before) << "a screenshot after the window drew the label";
    const auto [wholeX, wholeY] = window(false);
    EXPECT_TRUE(screenshot() == before);
    // A quarter of an output pixel is half a unit of the design size, so a copy shifted by a whole
    // output pixel would fail.
    EXPECT_NEAR(halfX, wholeX, 0.25) << "in output pixels";
    EXPECT_NEAR(halfY, wholeY, 0.25);
}

}  // namespace
}  // namespace engine
