// A family keeps the widths it has shaped; what it answers from them must be what shaping
// the same run afresh gives, whatever was asked before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Assets.h"
#include "engine/gfx/FontFamily.h"

namespace engine {
namespace {

struct Shaped {
    FontRole role;
    std::string tag;
    int px;
    std::string text;
};

// The same texts at other sizes, in other faces and scripts, and texts that only start alike.
const std::vector<Shaped> kRuns{
    {FontRole::Primary, "Latn", 40, "Touch the start block"},
    {FontRole::Primary, "Latn", 24, "Touch the start block"},
    {FontRole::Primary, "Latn", 40, "Touch the start"},
    {FontRole::Primary, "Latn", 40, "Touch the start block and draw!"},
    {FontRole::Thai, "Thai", 40, "ก่"},
    {FontRole::Primary, "Thai", 40, "ก่"},
    {FontRole::Primary, "Latn", 40, "ée@x.y"},
    {FontRole::Primary, "Zyyy", 40, "ée@x.y"},
    {FontRole::Primary, "Latn", 1000, "ée@x.y"},
};

float Fresh(const Shaped& run) {
    Assets assets{BP_DATA_DIR};
    std::shared_ptr<FontFamily> font = assets.GetFont("Font/NotoSans-Regular");
    return font ? font->Advance(run.role, run.tag, run.px, run.text) : -1;
}

TEST(FontWidthTest, AKeptWidthIsTheWidthOfThatRunAlone) {
    std::vector<float> fresh;
    for (const Shaped& run : kRuns) fresh.push_back(Fresh(run));
    EXPECT_NE(fresh[0], fresh[1]) << "sizes must measure differently for this test to mean anything";
    EXPECT_NE(fresh[4], fresh[5]) << "faces must measure differently for this test to mean anything";

    Assets assets{BP_DATA_DIR};
    std::shared_ptr<FontFamily> font = assets.GetFont("Font/NotoSans-Regular");
    ASSERT_NE(font, nullptr) << "fonts are packaged into " << BP_DATA_DIR;
    // Twice over, forwards then backwards: the second pass answers from what the first kept.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < kRuns.size(); ++k) {
            const size_t i = pass == 0 ? k : kRuns.size() - 1 - k;
            const Shaped& run = kRuns[i];
            EXPECT_EQ(font->Advance(run.role, run.tag, run.px, run.text), fresh[i])
                << run.text << " at " << run.px << " in " << run.tag << ", pass " << pass;
        }
}

}  // namespace
}  // namespace engine
