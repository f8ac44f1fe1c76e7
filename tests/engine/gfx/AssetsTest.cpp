/*
 * Drives an asset store over a scratch data folder that the fixture fills with small files, some
 * good and some unreadable, and reads its failures back from a captured log. The tests build their
 * Assets after that folder exists, then ask for textures, sound paths or fonts by a name without
 * extension, or for panels by kind. Several of them change or delete files between two calls,
 * because the moment at which a file is read is what they check. Packaged fonts come from
 * BP_DATA_DIR instead of the scratch folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/gfx/Assets.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp = std::make_unique<testutil::TempDir>();
        dir = temp->path();
        fs::create_directories(dir / "Sprites");
        fs::create_directories(dir / "Sound");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / "Sprites" / "block.png").c_str()), 0);
        SDL_FreeSurface(s);
        // Plain text under a .png name is found but has no image header, so it takes the
        // failed-read path rather than the missing-file path.
        std::ofstream(dir / "Sprites" / "broken.png") << "not an image";
        std::ofstream(dir / "Sound" / "click.wav") << "RIFF";
        std::ofstream(dir / "Sound" / "click.ogg") << "OggS";
        // The log writes into this member through the pointer, so TearDown has to take it back
        // before the fixture is destroyed.
        Log::SetCapture(&log);
    }
    void TearDown() override { Log::SetCapture(nullptr); }

    std::unique_ptr<testutil::TempDir> temp;
    fs::path dir;
    std::string log;
};

TEST_F(AssetsTest, TexturesByPathWithoutExtensionAreCached) {
    Assets assets(dir);
    TexturePtr block = assets.GetTexture("Sprites/block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Width(), 12);
    EXPECT_EQ(block->Height(), 7);
    // Holding block matters here: the same object comes back while a caller still owns it.
    EXPECT_EQ(assets.GetTexture("Sprites/block"), block);

    EXPECT_EQ(assets.GetTexture("Sprites/missing"), nullptr);
    EXPECT_EQ(assets.GetTexture("Sprites/missing"), nullptr);
    EXPECT_EQ(assets.GetTexture("Sprites/broken"), nullptr);
    // The name failed twice above, so a count of 1 shows that the miss itself is remembered.
    size_t mentions = 0;
    for (size_t at = log.find("Sprites/missing"); at != std::string::npos;
         at = log.find("Sprites/missing", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << "a missing file is reported once: " << log;
    EXPECT_NE(log.find("broken.png"), std::string::npos);
}

// A picture costs its pixels only once drawn, and only while something holds it: the
// pictures of a destroyed panel go with it.
TEST_F(AssetsTest, PicturesAreDecodedWhenNeededAndFreedWithTheirLastHolder) {
    // Surface() decodes on demand, so calling this is what makes the pixels be read. The raw value
    // can be compared with bluePixel as long as both surfaces are RGBA32; 0 stands for no surface.
    auto firstPixel = [](const Texture& t) {
        SDL_Surface* s = t.Surface();
        return s ? *static_cast<const uint32_t*>(s->pixels) : 0u;
    };
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32);
    const uint32_t bluePixel = SDL_MapRGBA(blue->format, 0, 0, 200, 255);
    SDL_FillRect(blue, nullptr, bluePixel);

    Assets assets(dir);
    TexturePtr block = assets.GetTexture("Sprites/block");
    ASSERT_NE(block, nullptr);
    // Replaced on disk before anything drew it: the new pixels are the ones decoded.
    ASSERT_EQ(IMG_SavePNG(blue, (dir / "Sprites" / "block.png").c_str()), 0);
    SDL_FreeSurface(blue);
    EXPECT_EQ(firstPixel(*block), bluePixel);
    block->ReleasePixels();
    EXPECT_EQ(firstPixel(*block), bluePixel) << "decoded again after a release";

    const std::weak_ptr<Texture> held = block;
    const uint64_t id = block->Id();
    block.reset();
    EXPECT_TRUE(held.expired()) << "the cache does not keep a picture alive";
    // Kept before the file is removed, to write a cut-off copy of it further down.
    const std::string bytes = *Files::Read(dir / "Sprites" / "block.png");
    fs::remove(dir / "Sprites" / "block.png");
    TexturePtr again = assets.GetTexture("Sprites/block");
    ASSERT_NE(again, nullptr) << "made again from what is known of the file, without reading it";
    EXPECT_NE(again->Id(), id);
    EXPECT_EQ(again->Width(), 12);

    // A body that breaks after the header was read: logged once when drawn, then nothing.
    TexturePtr late = assets.GetTexture("Sprites/block");
    late->ReleasePixels();
    // A PNG signature takes 8 bytes and its header chunk 25, so 40 bytes hold the complete header
    // and 7 bytes of the next chunk: the size can still be read, the pixels cannot.
    std::ofstream(dir / "Sprites" / "block.png", std::ios::binary) << bytes.substr(0, 40);
    EXPECT_EQ(late->Surface(), nullptr);
    EXPECT_EQ(late->Surface(), nullptr);
    EXPECT_EQ(late->Width(), 12);
    size_t reports = 0;
    for (size_t at = log.find("cannot read"); at != std::string::npos; at = log.find("cannot read", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << log;
}

TEST_F(AssetsTest, SoundsPreferOggAndFontsComeFromTheDataDirectory) {
    Assets assets(dir);
    // SetUp wrote both click.wav and click.ogg, so this is a choice between two candidates; the
    // next check covers a name that has neither.
    EXPECT_EQ(assets.SoundPath("Sound/click"), dir / "Sound" / "click.ogg");
    EXPECT_TRUE(assets.SoundPath("Sound/none").empty());
    EXPECT_EQ(assets.GetFont("Font/Arial Black"), nullptr);

    // The scratch folder has no Font directory, which is why the lookup above gives null and a
    // second store over the packaged data is needed.
    Assets packaged(BP_DATA_DIR);
    auto heavy = packaged.GetFont("Font/Arial Black");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(packaged.GetFont("Font/Arial Black"), heavy);
    EXPECT_EQ(heavy->Name(), "Font/Arial Black");
    EXPECT_GT(heavy->Advance(FontRole::Thai, "Thai", 30, "ไทย"), 0);
}

// A fallback face costs nothing until a text needs it: a CJK face that vanished after the
// family was made is only missed when CJK text is measured, and the chosen face stands in.
TEST_F(AssetsTest, FallbackFacesAreReadWhenATextFirstNeedsThem) {
    fs::path packaged;
    // The face may be packaged in one of several formats. If more than one is there, the last in
    // this list wins.
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (fs::exists(fs::path(BP_DATA_DIR) / "Font" / (std::string("Arial Black") + ext)))
            packaged = fs::path(BP_DATA_DIR) / "Font" / (std::string("Arial Black") + ext);
    ASSERT_FALSE(packaged.empty());
    fs::create_directories(dir / "Font");
    fs::copy_file(packaged, dir / "Font" / ("Arial Black" + packaged.extension().string()));
    // A copy of the main face under the CJK name is enough: the test is about when the file is
    // opened, not what it contains. It must exist when GetFont runs and be gone before the first
    // CJK measurement.
    const fs::path cjk = dir / "Font" / ("NotoSansCJK-Regular" + packaged.extension().string());
    fs::copy_file(packaged, cjk);

    Assets assets(dir);
    auto family = assets.GetFont("Font/Arial Black");
    ASSERT_NE(family, nullptr);
    EXPECT_GT(family->Advance(FontRole::Primary, "Latn", 30, "Hi"), 0);
    fs::remove(cjk);
    EXPECT_EQ(log.find("cannot read font"), std::string::npos) << log;

    // The second call asks for a new size, 31 after 30, so a single report means the failed file
    // is remembered across both sizes and not per size.
    EXPECT_GT(family->Advance(FontRole::Cjk, "Latn", 30, "Hi"), 0);
    EXPECT_GT(family->Advance(FontRole::Cjk, "Latn", 31, "Hi"), 0);
    const size_t missed = log.find("cannot read font " + cjk.string());
    EXPECT_NE(missed, std::string::npos) << log;
    EXPECT_EQ(log.find("cannot read font", missed + 1), std::string::npos) << "reported once: " << log;
}

TEST_F(AssetsTest, AFontFileGivesItsWholeBytes) {
    const fs::path file = fs::path(BP_DATA_DIR) / "Font" / "NotoSansThai-Regular.ttf";
    const std::optional<std::string> expected = Files::Read(file);
    ASSERT_TRUE(expected.has_value());
    FontData data(file);
    const std::span<const unsigned char> bytes = data.Bytes();
    ASSERT_EQ(bytes.size(), expected->size());
    // char may be signed: without the cast a byte of 0x80 would compare as -128 against 128. The
    // size check has to come first, since expected is read for as many bytes as data returned.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected->begin(),
                           [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }));
    EXPECT_TRUE(FontData(dir / "Font" / "none.ttf").Bytes().empty());
    EXPECT_NE(log.find("cannot read font"), std::string::npos);
}

TEST_F(AssetsTest, PanelsAreBuiltByKindName) {
    Assets assets(dir);
    Node layer("Pop");
    int builds = 0;
    // The builder attaches the node to the given parent itself. The count of 1 further down also
    // shows that registering a kind and asking for it with HasPanel build nothing.
    assets.RegisterPanel("SettlementPanel", [&](Node& parent) {
        ++builds;
        return parent.CreateChild("SettlementPanel");
    });
    assets.RegisterPanel("Broken", [](Node&) { return nullptr; });
    EXPECT_TRUE(assets.HasPanel("SettlementPanel"));
    Node* panel = assets.BuildPanel("SettlementPanel", layer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), &layer);
    EXPECT_EQ(builds, 1);
    // Two failures that both give null but are logged differently: a kind without a builder, and a
    // builder that returns null.
    EXPECT_EQ(assets.BuildPanel("BoxPanel", layer), nullptr);
    EXPECT_EQ(assets.BuildPanel("Broken", layer), nullptr);
    EXPECT_NE(log.find("no panel BoxPanel"), std::string::npos);
    EXPECT_NE(log.find("panel Broken failed to build"), std::string::npos);
}

}  // namespace
}  // namespace engine
