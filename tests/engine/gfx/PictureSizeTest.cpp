#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/PictureSize.h"
#include "engine/gfx/PrepareRenderer.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

SDL_Surface* Filled(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

// A 200 x 200 picture with a 100 x 100 copy.
struct Pair {
    TexturePtr picture = Texture::Deferred(
        200, 200, [] { return Filled(200, 200, 250, 0, 0); },
        [] { return Texture::Deferred(100, 100, [] { return Filled(100, 100, 0, 0, 250); }); });
    bool IsHalf(const Texture* drawn) const { return drawn == picture->Half(); }
};

TEST(PictureSizeTest, TheHalfCopyServesPicturesShownAtHalfTheirPixelsOrLess) {
    struct Case {
        float shown;
        std::optional<float> output;
        bool half;
    };
    const Case cases[] = {
        {1.0f, 0.5f, true},           // a picture at its design size in a window at half the design size
        {1.0f, 0.501f, false},        // just above half: the copy would be stretched
        {0.25f, 2.0f, true},          // drawn at a quarter on a screen twice the design size
        {0.26f, 2.0f, false},         //
        {1.0f, 0.4796f, true},        // the 518 x 921 window under a 1280 x 1024 display
        {1.1f, 0.4796f, false},       // the same picture drawn a tenth larger
        {0.1f, std::nullopt, false},  // screenshots draw every picture whole
    };
    for (const Case& c : cases) {
        Pair pair;
        PictureSize size;
        EXPECT_EQ(pair.IsHalf(size.Pick(*pair.picture, c.shown, c.output)), c.half)
            << "shown " << c.shown << " on an output at " << c.output.value_or(-1);
    }

    auto alone = Texture::Deferred(
        200, 200, [] { return Filled(200, 200, 250, 0, 0); }, [] { return nullptr; });
    PictureSize size;
    EXPECT_EQ(size.Pick(*alone, 0.1f, 0.5f), alone.get()) << "without a copy the whole picture is drawn";
}

// A pop-up's elastic overshoot lasts fewer draws than the choice waits for, so the whole
// picture is not loaded for it; a lasting change of the drawn size does switch.
TEST(PictureSizeTest, AShortOvershootKeepsTheCopyAndALastingOneSwitches) {
    Pair pair;
    PictureSize size;
    const float window = 0.4796f;
    auto draw = [&](float shown) { return pair.IsHalf(size.Pick(*pair.picture, shown, window)); };
    EXPECT_TRUE(draw(0.5f));
    for (int i = 0; i < PictureSize::kSettleDraws - 1; ++i) EXPECT_TRUE(draw(1.18f)) << i;
    EXPECT_TRUE(draw(1.0f));
    for (int i = 0; i < PictureSize::kSettleDraws - 1; ++i)
        EXPECT_TRUE(draw(1.18f)) << "counted afresh " << i;
    EXPECT_FALSE(draw(1.18f)) << "held long enough";
    EXPECT_FALSE(draw(1.0f)) << "and back only after as long again";
}

// The window's scale changing (a resize) switches at once, both ways; so does a new picture.
TEST(PictureSizeTest, AResizedOutputOrANewPictureSwitchesAtTheFirstDraw) {
    Pair pair;
    PictureSize size;
    EXPECT_TRUE(pair.IsHalf(size.Pick(*pair.picture, 1.0f, 0.48f)));
    EXPECT_FALSE(pair.IsHalf(size.Pick(*pair.picture, 1.0f, 1.0f))) << "grown";
    EXPECT_TRUE(pair.IsHalf(size.Pick(*pair.picture, 1.0f, 0.48f))) << "shrunk";
    EXPECT_FALSE(pair.IsHalf(size.Pick(*pair.picture, 1.0f, std::nullopt))) << "a screenshot in between";
    EXPECT_TRUE(pair.IsHalf(size.Pick(*pair.picture, 1.0f, 0.48f))) << "leaves the window's choice alone";

    // An image given another picture (a frame of an animation) chooses for it at once.
    Pair other;
    EXPECT_FALSE(other.IsHalf(size.Pick(*other.picture, 1.2f, 0.48f)));
    EXPECT_TRUE(pair.IsHalf(size.Pick(*pair.picture, 1.0f, 0.48f)));
}

// The first frame readied while the window's driver loads decodes the copies the window
// will draw, not whole pictures it never uploads.
TEST(PictureSizeTest, APreparedFrameDecodesTheCopyTheWindowDraws) {
    int wholeDecodes = 0, copyDecodes = 0;
    auto picture = Texture::Deferred(
        200, 200,
        [&] {
            ++wholeDecodes;
            return Filled(200, 200, 250, 0, 0);
        },
        [&] {
            return Texture::Deferred(100, 100, [&] {
                ++copyDecodes;
                return Filled(100, 100, 0, 0, 250);
            });
        });
    Node root("root");
    Node* node = root.CreateChild("card");
    node->SetSize({200, 200});
    node->AddComponent<Image>()->SetTexture(picture);

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer window(SDL_CreateSoftwareRenderer(canvas), 120, true);
        window.SetPictureSizing(true);
        PrepareRenderer prepare(0.5f);
        RenderScene(root, prepare, Color::Black());
        EXPECT_EQ(copyDecodes, 1);
        RenderScene(root, window, Color::Black());
    }
    EXPECT_GT(static_cast<uint8_t*>(canvas->pixels)[canvas->pitch * 480 + 270 * 4 + 2], 200) << "the copy";
    SDL_FreeSurface(canvas);
    EXPECT_EQ(copyDecodes, 1) << "drawn from the prepared pixels";
    EXPECT_EQ(wholeDecodes, 0);
}

// The data directory of a 40 x 40 red picture whose @half file is blue, so the pixels
// drawn tell which file was used.
class PictureFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "Sprites");
        Save(Filled(40, 40, 250, 0, 0), "Sprites/card.png");
        Save(Filled(20, 20, 0, 0, 250), "Sprites/card@half.png");
        Save(Filled(40, 40, 250, 0, 0), "Sprites/lonely.png");
        Log::SetCapture(&log);
    }
    void TearDown() override { Log::SetCapture(nullptr); }
    void Save(SDL_Surface* s, const char* path) {
        ASSERT_EQ(IMG_SavePNG(s, (dir / path).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // An image of the picture at the centre of the screen, drawn size x size design pixels.
    Image* Show(Node& root, const char* path, float size) {
        Node* node = root.CreateChild(path);
        node->SetSize({size, size});
        auto* image = node->AddComponent<Image>();
        image->SetTexture(assets.GetTexture(path));
        return image;
    }

    testutil::TempDir temp;
    fs::path dir = temp.path();
    Assets assets{dir};
    std::string log;
};

TEST_F(PictureFilesTest, ImagesPickByTheSizeTheyAreDrawnAt) {
    Node root("root");
    Image* card = Show(root, "Sprites/card", 40);
    NullRenderer renderer;
    auto drawn = [&] {
        RenderScene(root, renderer, Color::Black());
        return renderer.Batches().at(0).texture;
    };
    const Texture* full = card->GetTexture().get();
    EXPECT_EQ(drawn(), full) << "headless screenshots keep the whole picture";
    renderer.SetPictureScale(0.5f);
    EXPECT_EQ(drawn(), full->Half());
    EXPECT_EQ(full->Half()->Width(), 20);

    // A quarter of the picture filling half the node is drawn at the picture's own size.
    Node other("other");
    Image* part = Show(other, "Sprites/card", 20);
    part->SetUvRect({0, 0, 0.5f, 0.5f});
    renderer.SetPictureScale(0.6f);
    RenderScene(other, renderer, Color::Black());
    EXPECT_EQ(renderer.Batches().at(0).texture, full) << "0.6 output pixels per picture pixel";

    // A sliced picture stays whole however small it is shown: a half-size copy would put its
    // slice lines between pixels.
    Node sliced("sliced");
    Image* frame = Show(sliced, "Sprites/card", 400);
    frame->SetSliceBorders({10, 10, 10, 10});
    renderer.SetPictureScale(0.5f);
    frame->GetNode()->SetLocalScale(0.1f);
    RenderScene(sliced, renderer, Color::Black());
    EXPECT_EQ(renderer.Batches().at(0).texture, full);
}

TEST_F(PictureFilesTest, AMissingHalfFileFallsBackToTheWholePictureWithOneLine) {
    Save(Filled(40, 40, 0, 0, 0), "Sprites/broken.png");
    std::ofstream(dir / "Sprites" / "broken@half.png") << "not a picture";
    for (const char* path : {"Sprites/lonely", "Sprites/broken"}) {
        for (int round = 0; round < 2; ++round) {
            Node root("root");
            Show(root, path, 10);
            NullRenderer renderer;
            renderer.SetPictureScale(0.5f);
            RenderScene(root, renderer, Color::Black());
            EXPECT_EQ(renderer.Batches().at(0).texture, assets.GetTexture(path).get()) << path;
        }
        const std::string half = std::string(path) + "@half";
        size_t lines = 0;
        for (size_t at = log.find(half); at != std::string::npos; at = log.find(half, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << "once for the picture, not for every texture made of it: " << log;
    }
    EXPECT_NE(log.find("the whole picture is drawn instead"), std::string::npos) << log;
}

// A resizable window: small, the blue copy is drawn; grown to the design size, the red
// picture at the first frame (never a stretched copy); shrunk again, the copy.
TEST_F(PictureFilesTest, AResizedWindowDrawsTheWholePictureOnceItIsLargeEnough) {
    ASSERT_EQ(SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"), SDL_TRUE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        SdlRenderer renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), 120, true);
        renderer.SetPictureSizing(true);
        Node root("root");
        Show(root, "Sprites/card", 40);
        auto centre = [&](int w, int h) {
            SDL_SetWindowSize(window, w, h);
            RenderScene(root, renderer, Color::Black());
            SDL_Rect at{w / 2, h / 2, 1, 1};
            Uint8 rgba[4] = {};
            EXPECT_EQ(SDL_RenderReadPixels(renderer.Raw(), &at, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
            return rgba[0] > 200 ? "whole" : rgba[2] > 200 ? "copy" : "neither";
        };
        EXPECT_STREQ(centre(540, 960), "copy");
        EXPECT_STREQ(centre(1080, 1920), "whole");
        EXPECT_STREQ(centre(540, 960), "copy");
        EXPECT_STREQ(centre(560, 995), "whole") << "a little above half the design size";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
