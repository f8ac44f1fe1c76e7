// The real binary played into the treasure boxes of level 3: the free box, an extra box by
// video, the closing rules, a restart with a box still pending and kills while a box opens.
// Balances and fragments are checked against the records the dump shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "flow/HeadlessRun.h"

namespace {

using flowtest::HeadlessRun;
using Json = nlohmann::json;

// Plays level 3 and multiplies its payout; the box screen is open at the end.
constexpr const char* kToTheBoxes =
    "wait 8\n"
    "solve\n"
    "wait 3.5\n"
    "tap-node SettlementPanel/doubleBtn\n"
    "wait 9\n";

// Each test plays scripts in its own save directory and dumps the game's state to JSON at chosen
// moments. The save is kept from one Run to the next, which is how a restart is played.
class BoxFlowE2ETest : public ::testing::Test {
  protected:
    BoxFlowE2ETest()
        : run(std::filesystem::temp_directory_path() /
              ("bp_box_e2e_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {}

    // A first run just writes LevelIndex 3 into the save, so the test's own run starts on that
    // level.
    void SetUp() override { ASSERT_EQ(run.Run("wait 8\nprefs-set LevelIndex int 3\n"), 0); }

    // Gives the script line that writes a dump; Read loads the same file once the run is over.
    std::string Dump(const char* name) { return "dump " + (run.Dir() / name).string() + "\n"; }
    Json Read(const char* name) { return HeadlessRun::ReadJson(run.Dir() / name); }
    static double Money(const Json& dump) { return std::stod(HeadlessRun::PrefText(dump, "MoneyCount")); }
    static double Amazon(const Json& dump) {
        const std::string text = HeadlessRun::PrefText(dump, "AmazonCount");
        // Empty text counts as 0, where std::stod would throw.
        return text.empty() ? 0 : std::stod(text);
    }
    static int Int(const Json& dump, const char* key) {
        const std::string text = HeadlessRun::PrefText(dump, key);
        return text.empty() ? 0 : std::stoi(text);
    }
    // The record a dump's box screen revealed last, from the records shown before it.
    static Json Revealed(const Json& before, const Json& after) {
        // The index comes from the later dump but the record from the earlier one, because a
        // presented record is removed from the batch and the indexes no longer match. The earlier
        // dump must be the last one before the tap: for the second box that is presented.json with
        // its three records, not open.json.
        return before["boxes"]["records"][after["boxes"]["boxIndex"].get<size_t>()];
    }
    static bool OwnsFragments(const Json& dump, const Json& record) {
        for (const Json& fragment : record["debris"]) {
            // A fragment is a name and a number, so LV and 3 give the key DebrisTypeLV3. The count
            // must be exactly 1, which suits a save that had none before; a record without
            // fragments passes.
            const std::string key =
                "DebrisType" + fragment[0].get<std::string>() + std::to_string(fragment[1].get<int>());
            if (Int(dump, key.c_str()) != 1) return false;
        }
        return true;
    }
    std::string Log() {
        std::ifstream in(run.Save() / "debug.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        // Moves on by one character after a match, so overlapping matches count too.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    HeadlessRun run;
};

TEST_F(BoxFlowE2ETest, FreeBoxThenAnExtraBoxByVideoThenClose) {
    // The first dump comes 1.7 s after the tap, when the box has credited and the pop-up is open;
    // the confirm follows at 3.5 s. The extra box keeps the same rhythm, with its 1.7 s split into
    // 0.8 and 0.9 around the early close.
    const std::string script = std::string(kToTheBoxes) + Dump("open.json") +
                               "expect-no-node BoxPanel/closeBtn\n"
                               "tap-node BoxPanel/openBtn0\n"
                               "wait 1.7\n" +
                               Dump("first.json") +
                               "wait 1.8\n"
                               "tap-node GetAllPanel/confirmBtn\n"
                               "wait 3.5\n" +
                               Dump("presented.json") +
                               "tap-node BoxPanel/openADBtn1\n"
                               "wait 0.8\n"
                               // Too early: 0.8 s after the tap, the box still opening.
                               "tap-node BoxPanel/closeBtn\n"
                               "wait 0.9\n" +
                               Dump("second.json") +
                               "wait 1.8\n"
                               "tap-node GetAllPanel/confirmBtn\n"
                               "wait 3.5\n"
                               "tap-node BoxPanel/closeBtn\n"
                               "wait 1.5\n" +
                               Dump("closed.json");
    ASSERT_EQ(run.Run(script), 0);

    const Json open = Read("open.json");
    ASSERT_TRUE(open.contains("boxes")) << "the box screen follows level 3";
    EXPECT_EQ(open["boxes"]["records"].size(), 4u);
    EXPECT_EQ(open["boxes"]["openTimer"], 0);
    EXPECT_EQ(open["texts"]["BoxPanel/titleTra"], "Treasure boxes");
    EXPECT_EQ(Int(open, "BoxEnter"), 1);

    const Json first = Read("first.json");
    const Json one = Revealed(open, first);
    // The batch holds four records, but the free box must take one of the first three.
    EXPECT_LT(first["boxes"]["boxIndex"].get<int>(), 3);
    EXPECT_EQ(first["boxes"]["openedBox"], Json::array({0}));
    EXPECT_DOUBLE_EQ(Money(first), Money(open) + one["money"].get<double>());
    EXPECT_DOUBLE_EQ(Amazon(first), Amazon(open) + one["amazon"].get<double>());
    EXPECT_TRUE(OwnsFragments(first, one));
    // The pending mark goes with the credit, before the pop-up is confirmed.
    EXPECT_EQ(Int(first, "BoxEnter"), 0);
    EXPECT_NE(std::find(first["panels"]["Pop"].begin(), first["panels"]["Pop"].end(), "GetAllPanel"),
              first["panels"]["Pop"].end());

    const Json presented = Read("presented.json");
    EXPECT_EQ(presented["boxes"]["records"].size(), 3u) << "the presented record leaves the batch";
    EXPECT_EQ(Money(presented), Money(first)) << "the pop-up credits nothing itself";

    const Json second = Read("second.json");
    ASSERT_TRUE(second.contains("boxes")) << "a close 0.8 s after the tap is ignored";
    const Json two = Revealed(presented, second);
    EXPECT_EQ(second["boxes"]["openedBox"], Json::array({0, 1}));
    EXPECT_EQ(second["boxes"]["openTimer"], 2);
    EXPECT_DOUBLE_EQ(Money(second), Money(presented) + two["money"].get<double>());
    EXPECT_DOUBLE_EQ(Amazon(second), Amazon(presented) + two["amazon"].get<double>());

    const Json closed = Read("closed.json");
    EXPECT_FALSE(closed.contains("boxes"));
    EXPECT_EQ(closed["levelIndex"], 4);
    EXPECT_EQ(Count(Log(), "SDK>>>>播放全屏广告:abandonExtraBox"), 0) << "two boxes: no interstitial chance";

    // Other events are filtered out, so the order of these seven can be compared.
    const std::vector<std::string> events = run.Events();
    std::vector<std::string> box;
    for (const std::string& e : events)
        if (e == "bonus_click" || e == "extra_bonus_click" || e == "get_amazon" || e == "get_gift")
            box.push_back(e);
    // The first slot's event depends on the drawn record, so it is read from there; the one after
    // it is get_gift for both boxes. The video box puts extra_bonus_click ahead of the usual
    // bonus_click.
    const char* firstSlot = one["slots"][0] == "Amazon" ? "get_amazon" : "get_gift";
    const char* secondSlot = two["slots"][0] == "Amazon" ? "get_amazon" : "get_gift";
    EXPECT_EQ(box, (std::vector<std::string>{"bonus_click", firstSlot, "get_gift", "extra_bonus_click",
                                             "bonus_click", secondSlot, "get_gift"}));
}

TEST_F(BoxFlowE2ETest, ClosingAfterTheFreeBoxGivesTheInterstitialItsChance) {
    ASSERT_EQ(run.Run(std::string(kToTheBoxes) +
                      "tap-node BoxPanel/openBtn2\n"
                      "wait 3.5\n"
                      "tap-node GetAllPanel/confirmBtn\n"
                      "wait 3.5\n"
                      "tap-node BoxPanel/closeBtn\n"
                      "wait 1.5\n" +
                      Dump("closed.json")),
              0);
    // The same close as in the test above, but after one box: the abandonExtraBox line appears
    // once instead of not at all.
    EXPECT_EQ(Count(Log(), "SDK>>>>播放全屏广告:abandonExtraBox"), 1);
    const Json closed = Read("closed.json");
    EXPECT_FALSE(closed.contains("boxes"));
    EXPECT_EQ(closed["levelIndex"], 4);
}

// Leaving before the first box: the next start opens the boxes again over level 4, and
// closing them there keeps level 4.
TEST_F(BoxFlowE2ETest, AQuitBeforeTheFirstBoxOffersTheBoxesAgainAtTheNextStart) {
    ASSERT_EQ(run.Run(std::string(kToTheBoxes) + Dump("left.json")), 0);
    EXPECT_EQ(Int(Read("left.json"), "BoxEnter"), 1);
    // A second Run on the same save is the restart. With BoxEnter still at 1, the box screen is up
    // without a level being solved.
    ASSERT_EQ(run.Run("wait 8\n" + Dump("restart.json") +
                      "tap-node BoxPanel/openBtn1\n"
                      "wait 3.5\n"
                      "tap-node GetAllPanel/confirmBtn\n"
                      "wait 3.5\n"
                      "tap-node BoxPanel/closeBtn\n"
                      "wait 1.5\n" +
                      Dump("after.json")),
              0);
    const Json restart = Read("restart.json");
    ASSERT_TRUE(restart.contains("boxes"));
    EXPECT_EQ(restart["levelIndex"], 4);
    // NoJump is 1 while the boxes lie over level 4 and 0 again after the close, which leaves the
    // level at 4 instead of moving it to 5.
    EXPECT_EQ(Int(restart, "NoJump"), 1);
    const Json after = Read("after.json");
    EXPECT_FALSE(after.contains("boxes"));
    EXPECT_EQ(after["levelIndex"], 4) << "the level was already advanced at start";
    EXPECT_EQ(Int(after, "NoJump"), 0);
    EXPECT_EQ(Int(after, "BoxEnter"), 0);
}

struct BoxKill {
    const char* name;
    // A kill at 0.3 s falls before that and leaves the box pending; one at 0.9 s falls after it
    // and finds it paid.
    float secondsAfterTap;  // the box credits 0.5 s after its tap
    bool credited;
};

// The fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class BoxKillE2ETest : public BoxFlowE2ETest, public ::testing::WithParamInterface<BoxKill> {};

// Killed outright while the free box opens: a restart shows the boxes again exactly when
// nothing was credited, and never credits a box twice.
TEST_P(BoxKillE2ETest, ARestartNeitherLosesNorDoublesTheBox) {
    const BoxKill c = GetParam();
    // The state at the freeze comes back as JSON and is read like a dump. The long wait behind it
    // keeps the script from ending before the kill; anything but an object means that the freeze
    // wasn't reached.
    const Json frozen = run.RunAndKillAtFreeze(std::string(kToTheBoxes) + Dump("open.json") +
                                               "tap-node BoxPanel/openBtn0\n"
                                               "wait " +
                                               std::to_string(c.secondsAfterTap) +
                                               "\n"
                                               "freeze\n"
                                               "wait 1000\n");
    ASSERT_TRUE(frozen.is_object()) << "the game did not reach the kill point";
    const Json open = Read("open.json");
    ASSERT_TRUE(open.contains("boxes"));
    EXPECT_EQ(Int(frozen, "BoxEnter"), c.credited ? 0 : 1);

    // The same save is started again without a tap, so a further change in the balances would come
    // from the start itself.
    ASSERT_EQ(run.Run("wait 8\n" + Dump("restart.json")), 0);
    const Json restart = Read("restart.json");
    EXPECT_EQ(restart["levelIndex"], 4);
    if (c.credited) {
        const Json record = Revealed(open, frozen);
        // Compared with the dump from before the tap, so the difference must be exactly one
        // payout, neither none nor two.
        EXPECT_DOUBLE_EQ(Money(restart), Money(open) + record["money"].get<double>());
        EXPECT_DOUBLE_EQ(Amazon(restart), Amazon(open) + record["amazon"].get<double>());
        EXPECT_TRUE(OwnsFragments(restart, record));
        EXPECT_FALSE(restart.contains("boxes")) << "the free box was used";
    } else {
        EXPECT_DOUBLE_EQ(Money(restart), Money(open));
        EXPECT_DOUBLE_EQ(Amazon(restart), Amazon(open));
        ASSERT_TRUE(restart.contains("boxes")) << "the box is offered again";
        EXPECT_EQ(restart["boxes"]["openTimer"], 0);
        EXPECT_EQ(Int(restart, "NoJump"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, BoxKillE2ETest,
                         ::testing::Values(BoxKill{"liftingTheLid", 0.3f, false},
                                           BoxKill{"showingTheReward", 0.9f, true}),
                         [](const ::testing::TestParamInfo<BoxKill>& info) { return info.param.name; });

}  // namespace
