// The money settlement as the real binary draws it: its dimmer darkens the play field the
// way the other pop-ups do instead of blacking it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "flow/HeadlessRun.h"
#include "flow/ScreenshotColour.h"

namespace {

using flowtest::ColourAt;
using flowtest::HeadlessRun;

TEST(SettlementLookE2ETest, TheDimmerLetsThePlayFieldShowThrough) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_settlement_look");
    const std::filesystem::path before = run.Dir() / "before.png";
    const std::filesystem::path dimmed = run.Dir() / "dimmed.png";
    ASSERT_EQ(run.Run("wait 8\n"
                      "screenshot " +
                      before.string() +
                      "\n"
                      "solve\n"
                      "wait 3.5\n"
                      "expect-node SettlementPanel/doubleBtn\n"
                      "screenshot " +
                      dimmed.string() + "\n"),
              0);

    // A corner of the play field below the settlement's body, faded all the way in.
    const std::array<int, 3> field = ColourAt(before, 40, 1880);
    const std::array<int, 3> shade = ColourAt(dimmed, 40, 1880);
    const int fieldLight = *std::max_element(field.begin(), field.end());
    const int shadeLight = *std::max_element(shade.begin(), shade.end());
    ASSERT_GT(fieldLight, 120) << "the play field is light there";
    EXPECT_LT(shadeLight, fieldLight / 2) << "the dimmer darkens the field";
    EXPECT_GT(shadeLight, fieldLight / 8) << "the field still shows through the dimmer";
}

}  // namespace
