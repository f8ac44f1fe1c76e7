// The real binary killed right after each preference write of a box visit (the boxes left
// pending by a quit, offered again at the start, the free box, an extra box by video and the
// close) and started again: each box pays once or not at all, boxes that paid nothing are
// offered again, and the visit's fragment draws count whole or not at all.
#include <gtest/gtest.h>

#include "economy/DebrisType.h"
#include "flow/HeadlessRun.h"
#include "foundation/PrefKeys.h"
#include "foundation/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
using flowtest::HeadlessRun;
using Json = nlohmann::json;

// Level 3 played and multiplied; the game quits with the box screen open.
constexpr const char* kToTheBoxes = "wait 8\nsolve\nwait 3.5\ntap-node SettlementPanel/doubleBtn\nwait 9\n";
constexpr const char* kFreeBox =
    "wait 8\ntap-node BoxPanel/openBtn0\nwait 3.5\ntap-node GetAllPanel/confirmBtn\nwait 3.5\n";
constexpr const char* kVideoBoxAndClose =
    "tap-node BoxPanel/openADBtn1\nwait 3.5\ntap-node GetAllPanel/confirmBtn\nwait 3.5\n"
    "tap-node BoxPanel/closeBtn\nwait 1.5\n";

struct Held {
    std::string money, amazon;
    bool operator==(const Held&) const = default;
};

Held Holdings(const Json& dump) {
    return {HeadlessRun::PrefText(dump, "MoneyCount"), HeadlessRun::PrefText(dump, "AmazonCount")};
}

// How many fragments of each prize the schedule has drawn, read from a save as it was left.
std::vector<int> Draws(const fs::path& save, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::copy(save, scratch, fs::copy_options::recursive);
    std::vector<int> draws;
    if (auto store = SqlitePrefStore::Open(scratch / "prefs.db")) {
        for (economy::DebrisType kind : economy::kPrizeKinds)
            draws.push_back(Get(*store, PrefKeys::DebrisTypeTimer(economy::DebrisTypeName(kind))));
    }
    fs::remove_all(scratch);
    return draws;
}

TEST(BoxVisitKillPoint, EveryWriteOfABoxVisitPaysEachBoxOnceOrNotAtAll) {
    HeadlessRun run(fs::temp_directory_path() / "bp_box_visit_kill_points");
    const fs::path pending = run.Dir() / "pending";
    const auto dump = [&](const char* name) { return "dump " + (run.Dir() / name).string() + "\n"; };
    const auto read = [&](const char* name) { return HeadlessRun::ReadJson(run.Dir() / name); };
    ASSERT_EQ(run.Run("wait 8\nprefs-set LevelIndex int 3\n"), 0);
    ASSERT_EQ(run.Run(kToTheBoxes), 0);
    fs::copy(run.Save(), pending, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(run.Save());
        fs::copy(pending, run.Save(), fs::copy_options::recursive);
    };

    // The visit unkilled: what the player holds before, after one box and after two.
    ASSERT_EQ(run.Run(std::string(kFreeBox) + dump("one.json") + kVideoBoxAndClose + dump("two.json")), 0);
    const Json one = read("one.json"), two = read("two.json");
    restore();
    ASSERT_EQ(run.Run("wait 8\n" + dump("none.json")), 0);
    const Json none = read("none.json");
    ASSERT_TRUE(none.contains("boxes")) << "a quit with the boxes open offers them again";
    ASSERT_EQ(HeadlessRun::PrefText(two, "BoxEnter"), "0");
    ASSERT_FALSE(Holdings(none) == Holdings(one));
    ASSERT_FALSE(Holdings(one) == Holdings(two));
    const fs::path scratch = run.Dir() / "scratch";
    const std::vector<int> drawnBefore = Draws(pending, scratch);
    const std::vector<int> drawnAfter = Draws(run.Save(), scratch);  // the visit drew them anew
    ASSERT_EQ(drawnBefore.size(), std::size(economy::kPrizeKinds));
    ASSERT_NE(drawnBefore, drawnAfter);

    const long killed = run.ForEachKillPoint(std::string(kFreeBox) + kVideoBoxAndClose, restore, [&](long n) {
        SCOPED_TRACE("killed after store write " + std::to_string(n));
        const std::vector<int> drawn = Draws(run.Save(), scratch);
        EXPECT_TRUE(drawn == drawnBefore || drawn == drawnAfter) << "the visit's draws counted in part";
        ASSERT_EQ(run.Run("wait 8\n" + dump("after.json")), 0);
        const Json after = read("after.json");
        EXPECT_EQ(after["levelIndex"], 4);
        const Held held = Holdings(after);
        if (held == Holdings(none)) {
            EXPECT_TRUE(after.contains("boxes")) << "nothing was paid, yet the boxes are gone";
            EXPECT_EQ(HeadlessRun::PrefText(after, "BoxEnter"), "1");
        } else {
            EXPECT_TRUE(held == Holdings(one) || held == Holdings(two))
                << "holds $" << held.money << " and " << held.amazon << " points";
            EXPECT_EQ(HeadlessRun::PrefText(after, "BoxEnter"), "0");
        }
    });
    EXPECT_GT(killed, 0);
    std::printf("box visit kill points: %ld\n", killed);
}

}  // namespace
