// Localised labels drawn in software, as the headless game draws them, once per language:
// every label follows the switch, and each language's screenshot is kept for inspection.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/Screenshot.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationRepair.h"
#include "foundation/LocalizationText.h"
#include "foundation/MemoryPrefStore.h"

namespace fs = std::filesystem;

namespace {

// In 8-bit channels this is about (41, 43, 59), since 0.16 * 255 = 40.8, 0.17 * 255 = 43.35 and
// 0.23 * 255 = 58.65. Ink compares pixels with those three numbers, so both places must change
// together.
const engine::Color kBackground{0.16f, 0.17f, 0.23f, 1.0f};

// Long, mark-heavy texts of the table, with digits and punctuation among the letters.
struct Sample {
    const char* key;
    float height;
};
const Sample kSamples[] = {{"结算弹窗-标题", 60},
                           {"GuideDraw", 110},
                           {"提现文本说明3_2", 260},
                           {"提现文本说明2_1", 110},
                           {"实物碎片提现说明界面内容3", 110},
                           {"弹窗内容3", 200},
                           {"SettingsVibration", 60}};

// Share of pixels inside the node's rectangle that differ from the background.
double Ink(SDL_Surface* shot, const engine::Node& node) {
    // The rectangle is built around the node's centre in design coordinates and used directly as
    // pixel positions, which relies on one design unit being one pixel of the screenshot.
    const engine::Vec2 centre = engine::WorldToDesign(node.WorldPosition());
    const int x0 = static_cast<int>(centre.x - node.Size().x / 2),
              y0 = static_cast<int>(centre.y - node.Size().y / 2);
    int inked = 0, total = 0;
    SDL_LockSurface(shot);
    // Both loops are clipped to the surface, so a label partly outside the picture is measured on
    // its visible part and no pixel is read out of bounds.
    for (int y = std::max(0, y0); y < std::min(shot->h, y0 + static_cast<int>(node.Size().y)); ++y) {
        for (int x = std::max(0, x0); x < std::min(shot->w, x0 + static_cast<int>(node.Size().x)); ++x) {
            Uint8 r, g, b;
            // Rows are stepped by pitch, in bytes, because a surface may pad each row beyond width
            // times pixel size.
            const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
            // Must start at zero: memcpy fills only BytesPerPixel bytes, and with a 3-byte format
            // the fourth would otherwise be undefined.
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * shot->format->BytesPerPixel, shot->format->BytesPerPixel);
            SDL_GetRGB(pixel, shot->format, &r, &g, &b);
            // The summed channel difference must exceed 60, so slight rounding or faint edge
            // blending does not count. A white pixel scores 214 + 212 + 196 = 622.
            inked += std::abs(r - 41) + std::abs(g - 43) + std::abs(b - 59) > 60;
            ++total;
        }
    }
    SDL_UnlockSurface(shot);
    // A rectangle wholly outside the picture has no pixels and gives 0, which fails the caller's
    // check instead of dividing by zero.
    return total ? static_cast<double>(inked) / total : 0.0;
}

TEST(LocalizationScreenshot, EveryLanguageDrawsItsLabels) {
    const fs::path data = BP_DATA_DIR;
    ASSERT_TRUE(fs::exists(data / Localization::kTablePath)) << "the packaged data is built first";
    engine::Files files(data, fs::temp_directory_path());
    MemoryPrefStore prefs;
    Localization l10n(prefs, files, "en");
    Localization::Instance = &l10n;
    engine::Assets assets(data);
    LocalizationText::UseFont(assets.GetFont(LocalizationText::kFontPath));

    engine::World world;
    std::vector<engine::Node*> labels;
    float y = 900.0f;
    for (const Sample& sample : kSamples) {
        engine::Node* node = world.Root().CreateChild(sample.key);
        node->SetSize({1000.0f, sample.height});
        // y is the top edge of the next label and the position is its centre. The first label, 60
        // high, is centred at 870, and the next one starts at 900 - 60 - 20 = 820, so no two
        // labels overlap and share ink.
        node->SetLocalPosition({0.0f, y - sample.height / 2});
        y -= sample.height + 20.0f;
        auto* text = node->AddComponent<engine::Text>();
        text->SetWrap(true);
        auto* repair = node->AddComponent<LocalizationRepair>();
        // The node's name and the key are the same string, which lets the check below look up the
        // expected text by node name.
        repair->Key = sample.key;
        repair->en_FontSize = 36;
        node->AddComponent<LocalizationText>();
        labels.push_back(node);
    }

    const fs::path out = fs::path(BP_BIN_DIR).parent_path() / "test-artifacts";
    fs::create_directories(out);
    // The same nodes are kept for all languages, so a label that misses a switch still shows the
    // previous language and fails the text comparison.
    for (std::string_view language : Localization::kLanguages) {
        l10n.SetLanguage(language);
        world.Frame(1.0f / 60.0f);
        const fs::path file = out / ("localization-" + std::string(language) + ".png");
        std::string error;
        ASSERT_TRUE(engine::SaveScreenshot(world.Root(), kBackground, file, error)) << error;
        SDL_Surface* shot = IMG_Load(file.string().c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        for (engine::Node* node : labels) {
            const std::string expected = l10n.GetValue(node->Name());
            EXPECT_EQ(node->GetComponent<engine::Text>()->GetText(), expected)
                << language << " " << node->Name();
            // One percent of the rectangle is enough to prove that glyphs were drawn; the text
            // comparison alone would pass even if nothing reached the screen.
            EXPECT_GT(Ink(shot, *node), 0.01) << language << " " << node->Name() << " draws nothing";
        }
        SDL_FreeSurface(shot);
    }
    Localization::Instance = nullptr;
}

}  // namespace
