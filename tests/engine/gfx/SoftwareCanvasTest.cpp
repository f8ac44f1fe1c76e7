// The software canvas drawing one scene after another, pictures built piece by piece, and
// PNG files written on worker threads: every one of them must give the very pixels that a
// fresh canvas drawing the whole scene at once gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/PngQueue.h"
#include "engine/sdl/Screenshot.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Pixels = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture with something different in every pixel, so that no filter or clip can hide.
TexturePtr Noise(int w, int h, uint32_t seed, bool translucent) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w * 4; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = static_cast<uint8_t>(seed >> 24);
            if (x % 4 == 3 && !translucent) row[x] = 255;
        }
    }
    return Texture::FromSurface(s);
}

// Where the first difference is, or empty when the pixels are the same.
std::string Difference(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return "sizes differ";
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const uint8_t*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const uint8_t*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; ++x)
            if (ra[x] != rb[x])
                return "pixel " + std::to_string(x / 4) + "," + std::to_string(y) + " differs";
    }
    return {};
}

Pixels Decode(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    Pixels rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    return rgba;
}

// What one fresh canvas draws of the whole scene.
Pixels DrawnAlone(Node& root, Color clear) {
    std::string error;
    Pixels pixels(RenderToSurface(root, clear, error));
    EXPECT_TRUE(pixels) << error;
    return pixels;
}

class SoftwareCanvasTest : public ::testing::Test {
  protected:
    Node* Add(Node& parent, const std::string& name, Vec2 size, Vec2 at, Color color) {
        Node* n = parent.CreateChild(name);
        n->SetSize(size);
        n->SetLocalPosition(at);
        n->SetColor(color);
        return n;
    }
    void Caption(Node& parent, const std::string& text) {
        Node* n =
            Add(parent, "caption", {parent.Size().x, 40}, {0, -parent.Size().y / 2 + 20}, Color::Black());
        auto* label = n->AddComponent<Text>(text);
        label->SetFont(assets.GetFont("Font/NotoSans-Bold"));
        label->SetFontSize(22);
    }

    World world;
    Assets assets{BP_DATA_DIR};
};

// Scenes that leave state behind in a renderer: a clip, a translucent mask, pictures scaled
// up and down, a picture whose pixels change between two draws, labels.
TEST_F(SoftwareCanvasTest, DrawingSceneAfterSceneGivesWhatAFreshCanvasGives) {
    std::string error;
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    Node& root = world.Root();
    const TexturePtr changing = Noise(64, 48, 7, true);

    Node* clipped = Add(root, "clipped", {500, 300}, {-200, 400}, Color::White());
    clipped->AddComponent<RectMask>();
    Add(*clipped, "big", {900, 900}, {100, 0}, Color::White())
        ->AddComponent<Image>(Noise(300, 200, 1, false));
    Add(root, "mask", {1080, 1920}, {0, 0}, {0, 0, 0, 0.6f})->AddComponent<Image>();
    Add(root, "changing", {256, 192}, {200, -300}, Color::White())->AddComponent<Image>(changing);
    Caption(*Add(root, "panel", {600, 400}, {0, -600}, {0.9f, 0.8f, 0.7f, 1}), "Take it");

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"the whole scene", [] {}},
        {"without the clipped part", [&] { clipped->SetActive(false); }},
        {"with the picture's pixels replaced",
         [&] { changing->Replace(SDL_DuplicateSurface(Noise(64, 48, 9, false)->Surface())); }},
        {"with the clip back and the mask lighter",
         [&] {
             clipped->SetActive(true);
             root.Find("mask")->SetColor({0.2f, 0, 0.4f, 0.3f});
         }},
    };
    for (const Step& step : steps) {
        step.change();
        const SDL_Surface& drawn = canvas->Draw(root, {0.3f, 0.5f, 0.7f, 1});
        const Pixels alone = DrawnAlone(root, {0.3f, 0.5f, 0.7f, 1});
        ASSERT_TRUE(alone);
        EXPECT_EQ(Difference(drawn, *alone.get()), "") << step.what;
    }
}

// Both pictures of a pair are what fresh canvases draw of the scene before and after the
// change, whether the two share all of their draws, none, or some and then differ inside a clip.
TEST_F(SoftwareCanvasTest, APairOfPicturesIsTheSceneBeforeAndAfterTheChange) {
    Node& root = world.Root();
    Node* backdrop = Add(root, "backdrop", {1080, 1920}, {0, 0}, Color::White());
    backdrop->AddComponent<Image>(Noise(270, 480, 3, false));
    Add(root, "mask", {1080, 1920}, {0, 0}, {0, 0, 0, 0.55f})->AddComponent<Image>();
    Node* clipped = Add(root, "clipped", {600, 500}, {0, 300}, Color::White());
    clipped->AddComponent<RectMask>();
    Node* inside = Add(*clipped, "inside", {800, 800}, {120, 0}, Color::White());
    inside->AddComponent<Image>(Noise(80, 80, 4, true));
    Node* panel = Add(root, "panel", {700, 400}, {0, -500}, {0.9f, 0.8f, 0.7f, 1});
    panel->AddComponent<Image>()->SetShape(ImageShape::RoundedRect, 30);
    Caption(*panel, "Double it");

    struct Change {
        const char* what;
        std::function<void()> change, undo;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}, [] {}},
        {"the label hidden", [&] { panel->Find("caption")->GetComponent<Text>()->SetEnabled(false); },
         [&] { panel->Find("caption")->GetComponent<Text>()->SetEnabled(true); }},
        {"the first draw changed",
         [&] {
             backdrop->SetColor({1, 0.5f, 0.5f, 1});
         },
         [&] { backdrop->SetColor(Color::White()); }},
        {"a picture inside the clip gone", [&] { inside->SetActive(false); },
         [&] { inside->SetActive(true); }},
    };
    std::string error;
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    const Color clear{0.2f, 0.2f, 0.2f, 1};
    for (const Change& c : changes) {
        const Pixels before = DrawnAlone(root, clear);
        c.change();
        const Pixels after = DrawnAlone(root, clear);
        c.undo();
        ASSERT_TRUE(before && after);
        const Pixels first(canvas->DrawBoth(root, clear, c.change, error));
        ASSERT_TRUE(first) << error;
        EXPECT_EQ(Difference(*first, *before), "") << "before: " << c.what;
        EXPECT_EQ(Difference(canvas->Pixels(), *after), "") << "after: " << c.what;
        c.undo();
    }
}

// Pairs looked at on the canvas's own thread are the scene as it was drawn, though the scene
// changes as soon as each pair is drawn and the next pair is drawn before the last is looked at.
TEST_F(SoftwareCanvasTest, PairsLookedAtOnTheirOwnThreadAreTheSceneAsItWasDrawn) {
    Node& root = world.Root();
    Node* backdrop = Add(root, "backdrop", {1080, 1920}, {0, 0}, Color::White());
    backdrop->AddComponent<Image>(Noise(270, 480, 3, false));
    Add(root, "mask", {1080, 1920}, {0, 0}, {0, 0, 0, 0.55f})->AddComponent<Image>();
    Node* panel = Add(root, "panel", {700, 400}, {0, -500}, {0.9f, 0.8f, 0.7f, 1});
    Caption(*panel, "Double it");
    Text* caption = panel->Find("caption")->GetComponent<Text>();
    const auto hide = [caption] { caption->SetEnabled(false); };
    const Color tints[] = {Color::White(), {1, 0.6f, 0.6f, 1}, {0.6f, 1, 0.6f, 1}, {0.6f, 0.6f, 1, 1}};
    const Color clear{0.2f, 0.2f, 0.2f, 1};
    std::vector<std::pair<Pixels, Pixels>> expected;
    for (const Color& tint : tints) {
        backdrop->SetColor(tint);
        Pixels before = DrawnAlone(root, clear);
        hide();
        Pixels after = DrawnAlone(root, clear);
        caption->SetEnabled(true);
        ASSERT_TRUE(before && after);
        expected.emplace_back(std::move(before), std::move(after));
    }
    std::string error;
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error);
    ASSERT_TRUE(canvas) << error;
    std::vector<std::string> seen(std::size(tints), "not looked at");
    for (size_t i = 0; i < std::size(tints); ++i) {
        backdrop->SetColor(tints[i]);
        canvas->DrawBothThen(
            root, clear, hide,
            [&, i](SDL_Surface* drawn, const SDL_Surface* changed, const std::string& reason) {
                const Pixels picture(drawn);
                // Long enough for the scene to move on meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                seen[i] = !picture ? reason
                                   : Difference(*picture, *expected[i].first) +
                                         Difference(*changed, *expected[i].second);
            });
        caption->SetEnabled(true);
    }
    canvas->Wait();
    for (size_t i = 0; i < std::size(tints); ++i) EXPECT_EQ(seen[i], "") << "pair " << i;
}

// A pair lets go of the pixels of pictures that can decode them again once both renderers
// hold copies; a later pair draws them from the copies, or decodes them again once the copies
// are gone, and never draws them blank.
TEST_F(SoftwareCanvasTest, PicturesLetGoOfTheirPixelsAreDecodedAgainOnlyWhenNeeded) {
    int decodes = 0;
    const TexturePtr source = Noise(120, 90, 5, true);
    const TexturePtr deferred = Texture::Deferred(120, 90, [&] {
        ++decodes;
        return SDL_DuplicateSurface(source->Surface());
    });
    Node& root = world.Root();
    Node* picture = Add(root, "picture", {600, 450}, {0, 200}, Color::White());
    picture->AddComponent<Image>(deferred);
    Caption(*Add(root, "panel", {700, 300}, {0, -500}, Color::White()), "Claim");
    Add(root, "other", {300, 300}, {0, -100}, Color::White())->AddComponent<Image>(Noise(30, 30, 6, false));
    Node* caption = root.Find("panel/caption");
    const Color clear{0.1f, 0.3f, 0.2f, 1};

    // What fresh canvases draw: [picture shown][caption shown].
    Pixels expected[2][2];
    for (int shown = 0; shown < 2; ++shown) {
        for (int labelled = 0; labelled < 2; ++labelled) {
            picture->SetActive(shown == 1);
            caption->SetActive(labelled == 1);
            expected[shown][labelled] = DrawnAlone(root, clear);
            ASSERT_TRUE(expected[shown][labelled]);
        }
    }
    caption->SetActive(true);

    std::string error;
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error, 2);
    ASSERT_TRUE(canvas) << error;
    struct Round {
        const char* what;
        bool shown;
        int decodes;  // since the round before
    };
    // Shown, shown again (from the copies), left out until the copies go, shown once more.
    const std::vector<Round> rounds = {{"first", true, 0},
                                       {"again", true, 0},
                                       {"left out", false, 0},
                                       {"left out", false, 0},
                                       {"back", true, 1}};
    for (const Round& round : rounds) {
        picture->SetActive(round.shown);
        decodes = 0;
        const Pixels first(canvas->DrawBoth(
            root, clear, [&] { caption->SetActive(false); }, error));
        caption->SetActive(true);
        ASSERT_TRUE(first) << error;
        EXPECT_EQ(Difference(*first, *expected[round.shown][1]), "") << round.what;
        EXPECT_EQ(Difference(canvas->Pixels(), *expected[round.shown][0]), "") << round.what;
        EXPECT_EQ(decodes, round.decodes) << round.what;
    }
}

TEST_F(SoftwareCanvasTest, APageDrawnTileByTileIsThePageDrawnWhole) {
    Node& root = world.Root();
    root.SetSize({1080, 1920});
    root.AddComponent<Image>();
    root.SetColor({1, 0.97f, 0.93f, 1});
    std::vector<Node*> tiles;
    for (int i = 0; i < 6; ++i) {
        Node* tile = Add(root, "tile", {340, 560}, {-360.5f + 360.25f * (i % 3), 500.3f - 600 * (i / 3)},
                         Color::White());
        tile->AddComponent<Image>()->SetShape(ImageShape::RoundedRect, 12);
        Add(*tile, "picture", {300, 480}, {0, 30}, Color::White())
            ->AddComponent<Image>(Noise(1080, 1920, i, false));
        Caption(*tile, "Screen " + std::to_string(i));
        tiles.push_back(tile);
    }
    const Pixels whole = DrawnAlone(root, Color::White());
    ASSERT_TRUE(whole);

    std::string error;
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error, 0);
    ASSERT_TRUE(canvas) << error;
    for (Node* tile : tiles) tile->SetActive(false);
    canvas->Draw(root, Color::White());
    for (Node* tile : tiles) {
        tile->SetActive(true);
        canvas->DrawOver(*tile);
    }
    const Pixels pieces(canvas->Copy(error));
    ASSERT_TRUE(pieces) << error;
    EXPECT_EQ(Difference(*pieces, *whole), "");
}

TEST(PngFileTest, WrittenFilesDecodeToThePixelsHandedOver) {
    const testutil::TempDir temp;
    std::vector<TexturePtr> pictures;
    for (int i = 0; i < 7; ++i) pictures.push_back(Noise(97 + i, 61, 100 + i, i % 2 == 0));
    {
        std::string error;
        ASSERT_TRUE(SavePng(*pictures[0]->Surface(), temp.path() / "direct.png", error)) << error;
        const Pixels back = Decode(temp.path() / "direct.png");
        ASSERT_TRUE(back);
        EXPECT_EQ(Difference(*back, *pictures[0]->Surface()), "") << "written on this thread";
    }
    {
        // Fewer workers and room than pictures, so Write has to wait for them.
        PngQueue queue(2, 1);
        for (size_t i = 0; i < pictures.size(); ++i)
            queue.Write(pictures[i], temp.path() / ("queued" + std::to_string(i) + ".png"));
        queue.Write(pictures[0], temp.path() / "no such folder" / "lost.png");
        const std::vector<std::string> failures = queue.Finish();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("lost.png"), std::string::npos) << failures[0];
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Pixels back = Decode(temp.path() / ("queued" + std::to_string(i) + ".png"));
            ASSERT_TRUE(back) << i;
            EXPECT_EQ(Difference(*back, *pictures[i]->Surface()), "") << "queued picture " << i;
        }
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "queued0.png.tmp"));
    }
    {
        // A queue that goes without being asked to finish still writes what it was handed.
        auto queue = std::make_unique<PngQueue>(1, 4);
        for (int i = 0; i < 4; ++i)
            queue->Write(pictures[i], temp.path() / ("late" + std::to_string(i) + ".png"));
        queue.reset();
        for (int i = 0; i < 4; ++i) {
            const Pixels back = Decode(temp.path() / ("late" + std::to_string(i) + ".png"));
            ASSERT_TRUE(back) << i;
            EXPECT_EQ(Difference(*back, *pictures[i]->Surface()), "") << "late picture " << i;
        }
    }
    std::string error;
    Pixels bgr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_BGR24));
    EXPECT_FALSE(SavePng(*bgr, temp.path() / "bgr.png", error));
    EXPECT_NE(error.find("bgr.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "bgr.png"));
}

}  // namespace
}  // namespace engine
