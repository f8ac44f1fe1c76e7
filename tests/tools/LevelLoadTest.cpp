/*
 * Checks the step from a level file's text to a level that can be played, and what is logged on
 * the way. LoadPlayableLevel gives nothing when the text does not parse or the level breaks a
 * rule, and still gives a level when keys are merely missing. The fixture captures the log in a
 * string, so silence can be asserted as well as messages.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "level/LevelLoad.h"

namespace game {
namespace {

class LevelLoad : public testing::Test {
  protected:
    void SetUp() override { engine::Log::SetCapture(&log_); }
    // Capture must end before the fixture is destroyed, as the log holds a pointer to log_.
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    std::string log_;
};

TEST_F(LevelLoad, SoundFileLoadsQuietly) {
    const auto msg = LoadPlayableLevel(
        R"({"level":2,"col":6,"row":6,"destIndex":2,"blockIndex":[1,0],"xOffset":0.0,"yOffset":0.0})",
        "Map/level2.json");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->DesignedSolution(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log_, "");
}

TEST_F(LevelLoad, MissingKeysFallBackToDefaultsWithAWarning) {
    const auto msg = LoadPlayableLevel(R"({"destIndex":2,"blockIndex":[1,0]})", "Map/level3.json");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->row, 6);
    EXPECT_NE(log_.find("Map/level3.json"), std::string::npos) << log_;
    EXPECT_NE(log_.find("\"xOffset\" is missing"), std::string::npos) << log_;
}

TEST_F(LevelLoad, BrokenFilesGiveNoLevelAndSayWhy) {
    EXPECT_FALSE(LoadPlayableLevel("", "Map/level4.json"));
    EXPECT_NE(log_.find("Map/level4.json"), std::string::npos) << log_;
    // Without this the next search would also run over the first file's messages.
    log_.clear();
    // This text parses, and its missing keys take defaults; the rules reject it. Cells 5 and 6 are
    // consecutive numbers but lie on different lines of a 6-wide grid.
    EXPECT_FALSE(LoadPlayableLevel(R"({"destIndex":6,"blockIndex":[5]})", "Map/level5.json"));
    EXPECT_NE(log_.find("step-not-adjacent"), std::string::npos) << log_;
}

}  // namespace
}  // namespace game
