/*
 * Tests how prize fragments are drawn, received and loaded. ExtractDebrisId counts a draw in a
 * per-kind timer in the store and picks an id, new or repeated, by the schedule and what is owned;
 * SetDebrisData then records that id as owned. The two steps are separate, so several draws can
 * come before any is received, and some tests set the timer directly to jump to a given draw.
 * Audit mode replaces fragments with a running token amount.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "EconomyFixture.h"

namespace {

using economy::DebrisType;

class Debris : public EconomyFixture {
  protected:
    // Draws one fragment of kind and receives it; true when it was new.
    bool DrawAndReceive(DebrisType kind) {
        // SetDebrisData leaves the list alone for an id already owned, so growth means a new
        // fragment.
        const size_t before = data.GetDebris(kind).size();
        data.SetDebrisData(kind, data.ExtractDebrisId(kind));
        return data.GetDebris(kind).size() > before;
    }
};

TEST_F(Debris, ScheduleIsTheSameOnEveryDevice) {
    std::vector<int> expected;
    for (int i = 1; i <= 17; ++i) expected.push_back(i);
    for (int v : {21, 25, 31, 39, 50, 73}) expected.push_back(v);
    EXPECT_EQ(data.totalExtract, expected);
    // From the second draw to the 73rd the limit is the number of schedule entries below the draw:
    // for 51 these are 1 to 17 and 21, 25, 31, 39 and 50, so 22. Past the last entry it is 0.
    const std::pair<int, int> limits[] = {{1, 0},   {17, 16}, {18, 17}, {21, 17},
                                          {22, 18}, {51, 22}, {73, 22}, {74, 0}};
    for (const auto& [draw, step] : limits) EXPECT_EQ(data.KagenLimit(draw), step) << draw;
}

TEST_F(Debris, ReceivingEveryDrawGivesNewFragmentsOnTheSchedule) {
    // A draw is new while the owned count is not above KagenLimit. At draw 18 both are 17, so it
    // is new; at 19 there are 18 owned against 17, so draws repeat until the limit reaches 18 at
    // draw 22.
    const std::set<int> newAt = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 14, 15, 16, 17, 18, 22, 26, 32, 40, 51};
    for (DebrisType kind : economy::kPrizeKinds) {
        SCOPED_TRACE(std::string(economy::DebrisTypeName(kind)));
        for (int draw = 1; draw <= 120; ++draw) {
            EXPECT_EQ(DrawAndReceive(kind), newAt.count(draw) == 1) << "draw " << draw;
        }
        EXPECT_EQ(data.GetDebris(kind).size(), 23u);
        EXPECT_EQ(store.GetInt("DebrisTypeTimer" + std::string(economy::DebrisTypeName(kind)), 0), 120);
        const std::set<int> distinct(data.GetDebris(kind).begin(), data.GetDebris(kind).end());
        EXPECT_EQ(distinct.size(), 23u);
    }
}

// The packaged limit: every fragment of a prize can be owned, the last with its 51st draw.
TEST_F(Debris, WithTwentyThreeFragmentsAPrizeIsCompletedByItsFiftyFirstDraw) {
    economy::Data packaged{store,
                           random,
                           manager,
                           preferences,
                           abSwitch,
                           [this] { return level; },
                           economy::EconomyLimits{1000, 300, 23}};
    // SetUp starts only the fixture's own data, so this second holder needs its own call.
    packaged.Start();
    for (int draw = 1; draw <= 50; ++draw) {
        packaged.SetDebrisData(DebrisType::LV, packaged.ExtractDebrisId(DebrisType::LV));
    }
    EXPECT_EQ(packaged.GetDebris(DebrisType::LV).size(), 22u);
    packaged.SetDebrisData(DebrisType::LV, packaged.ExtractDebrisId(DebrisType::LV));
    const std::vector<int>& flags = packaged.DebrisFlags(DebrisType::LV);
    EXPECT_EQ(flags, std::vector<int>(23, 1)) << "every cover of the picture is lifted";
    for (int draw = 52; draw <= 80; ++draw) {
        const int id = packaged.ExtractDebrisId(DebrisType::LV);
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 23);
    }
}

// Treasure boxes draw a batch of fragments before the player opens any of them.
TEST_F(Debris, DrawsAheadOfReceivingNeverPassTwentyThree) {
    // Twenty batches of six make 120 draws, well past the schedule's end at 73.
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<int> drawn;
        for (int i = 0; i < 6; ++i) drawn.push_back(data.ExtractDebrisId(DebrisType::Switch));
        for (int id : drawn) data.SetDebrisData(DebrisType::Switch, id);
        EXPECT_LE(data.GetDebris(DebrisType::Switch).size(), 23u) << "batch " << batch;
    }
    EXPECT_EQ(data.GetDebris(DebrisType::Switch).size(), 23u);
}

TEST_F(Debris, UnreceivedNewFragmentsAreOfferedAgain) {
    // 22 owned, and the schedule asks for a new one on every draw up to the 73rd.
    for (int id = 1; id <= 22; ++id) data.SetDebrisData(DebrisType::Dyson, id);
    store.SetInt("DebrisTypeTimerDyson", 51);
    const int first = data.ExtractDebrisId(DebrisType::Dyson);
    // Ids 1 to 22 are owned and the fixture has 24 fragments, so this is 23 or 24.
    EXPECT_GT(first, 22);
    // These are draws 53 to 62, still inside the schedule, and nothing is received between them.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(data.ExtractDebrisId(DebrisType::Dyson), first);
}

TEST_F(Debris, RepeatsNeverPickTheLastFragmentReceived) {
    for (int draw = 0; draw < 18; ++draw) DrawAndReceive(DebrisType::LV);
    const std::vector<int> owned = data.GetDebris(DebrisType::LV);
    std::set<int> picked;
    for (int i = 0; i < 300; ++i) {
        store.SetInt("DebrisTypeTimerLV", 18);  // every draw is the 19th
        const int id = data.ExtractDebrisId(DebrisType::LV);
        ASSERT_NE(std::find(owned.begin(), owned.end(), id), owned.end());
        picked.insert(id);
    }
    // The list is in order of receipt, so back() is the fragment received last; the 300 picks must
    // cover the other 17.
    EXPECT_EQ(picked.count(owned.back()), 0u);
    EXPECT_EQ(picked.size(), owned.size() - 1);
}

TEST_F(Debris, WithOneOwnedTheRepeatIsThatOne) {
    store.SetInt("DebrisTypeDyson5", 1);
    // The store was changed after Start, so the owned lists have to be read again.
    data.InitDebris();
    store.SetInt("DebrisTypeTimerDyson", 80);  // past the schedule: always a repeat
    EXPECT_EQ(data.ExtractDebrisId(DebrisType::Dyson), 5);
}

TEST_F(Debris, InitLoadsOwnedFragmentsFromTheStore) {
    store.SetInt("DebrisTypeiPhone3", 1);
    store.SetInt("DebrisTypeiPhone24", 1);
    store.SetInt("DebrisTypeiPhone25", 1);  // beyond the prize's fragments
    store.SetInt("DebrisTypeSwitch1", 0);
    data.InitDebris();
    EXPECT_EQ(data.GetDebris(DebrisType::iPhone), (std::vector<int>{3, 24}));
    ASSERT_EQ(data.DebrisFlags(DebrisType::iPhone).size(), 24u);
    // Flags are indexed by id - 1, so fragment 3 is at index 2.
    EXPECT_EQ(data.DebrisFlags(DebrisType::iPhone)[2], 1);
    EXPECT_EQ(data.DebrisFlags(DebrisType::iPhone)[0], 0);
    EXPECT_TRUE(data.GetDebris(DebrisType::Switch).empty());
    EXPECT_TRUE(data.GetDebris(DebrisType::None).empty());
}

TEST_F(Debris, ReceivingAnOwnedFragmentChangesNothing) {
    data.SetDebrisData(DebrisType::Switch, 7);
    data.SetDebrisData(DebrisType::Switch, 7);
    EXPECT_EQ(data.GetDebris(DebrisType::Switch), (std::vector<int>{7}));
    EXPECT_EQ(store.GetInt("DebrisTypeSwitch7", 0), 1);
    // Ids outside 1 to 24 are ignored.
    data.SetDebrisData(DebrisType::Switch, 0);
    data.SetDebrisData(DebrisType::Switch, 25);
    EXPECT_EQ(data.GetDebris(DebrisType::Switch).size(), 1u);
}

TEST_F(Debris, AFullyOwnedPrizeStillDrawsARepeat) {
    for (int id = 1; id <= 24; ++id) data.SetDebrisData(DebrisType::iPhone, id);
    for (int i = 0; i < 20; ++i) {
        const int id = data.ExtractDebrisId(DebrisType::iPhone);  // early draws would want a new one
        EXPECT_GE(id, 1);
        // 24 was received last, so a repeat can only be one of the other 23.
        EXPECT_LE(id, 23);
    }
}

TEST_F(Debris, AuditModeRotatesKindsAndCountsTokens) {
    SetAudit(true);
    std::vector<DebrisType> kinds;
    for (int i = 0; i < 6; ++i) kinds.push_back(data.DebrisWeight());
    EXPECT_EQ(kinds, (std::vector<DebrisType>{DebrisType::LV, DebrisType::Switch, DebrisType::Dyson,
                                              DebrisType::iPhone, DebrisType::LV, DebrisType::Switch}));
    // Audit draws return id 0 and leave the timer unwritten; each receipt below adds 0.001 to the
    // total.
    EXPECT_EQ(data.ExtractDebrisId(DebrisType::LV), 0);
    EXPECT_FALSE(store.HasKey("DebrisTypeTimerLV"));
    data.SetDebrisData(DebrisType::LV, 0);
    data.SetDebrisData(DebrisType::LV, 0);
    EXPECT_FLOAT_EQ(store.GetFloat("RiskAversionDebrisTypeLV", 0), 0.002f);
    EXPECT_TRUE(data.GetDebris(DebrisType::LV).empty());
}

// The weights change as the balance nears usdLimit; the steps are fractions of 300, so 180 / 300 =
// 0.6.
TEST_F(Debris, KindWeightsFollowTheBalance) {
    struct Case {
        double balance;
        std::vector<int> weights;  // iPhone, LV, Switch, Dyson
    };
    const Case cases[] = {
        {0, {30, 30, 30, 20}},      {180.0, {30, 30, 30, 20}},  // 0.6 is below the float 0.6
        {180.01, {20, 20, 20, 15}}, {285.0, {1, 2, 5, 5}},      // 0.95 is not below the float 0.95
        {299.7, {1, 2, 5, 5}},                                  // 0.999 is below the float 0.999
        {299.71, {1, 1, 1, 1}},     {310, {1, 1, 1, 1}},
    };
    const int draws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        SetBalance(c.balance);
        int counts[4] = {};
        // Indexing by the enum value relies on iPhone, LV, Switch and Dyson being 0 to 3 in that
        // order.
        for (int i = 0; i < draws; ++i) ++counts[static_cast<int>(data.DebrisWeight())];
        int total = 0;
        for (int w : c.weights) total += w;
        for (int k = 0; k < 4; ++k) {
            const double p = static_cast<double>(c.weights[k]) / total;
            // Allows five standard deviations plus one: a weight of 30 in 110 expects about 5455
            // of 20000, give or take 316.
            EXPECT_NEAR(counts[k], draws * p, 5 * std::sqrt(draws * p * (1 - p)) + 1) << k;
        }
    }
}

}  // namespace
