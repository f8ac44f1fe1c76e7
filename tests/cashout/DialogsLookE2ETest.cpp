// The e-mail pop-up as the real binary draws it: its fields are plain white behind the text.
#include <gtest/gtest.h>

#include <array>

#include "flow/HeadlessRun.h"
#include "flow/ScreenshotColour.h"

namespace {

using flowtest::ColourAt;
using flowtest::HeadlessRun;

TEST(DialogsLookE2ETest, TheEmailFieldsAreWhiteUnderTheirHints) {
    HeadlessRun run(std::filesystem::temp_directory_path() / "bp_dialogs_look");
    const std::filesystem::path shot = run.Dir() / "email.png";
    ASSERT_EQ(run.Run("wait 8\nopen-panel RewardsPanel\nwait 2\nscreenshot " + shot.string() + "\n"), 0);

    // Each field's far right is its white; its left part, above the hint's letters, must
    // be the same white (the order rows' picture put a tinted icon tile there).
    for (const int top : {827, 977}) {
        SCOPED_TRACE(top);
        const std::array<int, 3> white = ColourAt(shot, 880, top + 10);
        ASSERT_EQ(white, (std::array<int, 3>{255, 255, 255}));
        for (const int x : {200, 250, 300}) EXPECT_EQ(ColourAt(shot, x, top + 5), white) << "x " << x;
    }
}

}  // namespace
