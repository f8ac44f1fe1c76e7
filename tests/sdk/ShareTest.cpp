/*
 * Checks how share events travel from a module through ShareMgr to its listeners, and how the
 * desktop module copies an invitation. The fixture plugs in a fake module; tests play module
 * events by calling the callback it was handed, then compare what recording listeners received.
 * SDK answers come from a rig whose AB content can be swapped between events to play a changed
 * switch. The module is created lazily, so a listener or a static share call must come before the
 * fake pointer is used.
 */
#include <gtest/gtest.h>

#include "sdk/SdkRig.h"
#include "sdk/SdkShare.h"
#include "sdk/bridge/interf/ShareDesktopProxy.h"
#include "sdk/bridge/interf/ShareMgr.h"

using namespace sdk::bridge::interf;
using sdk::testing::SdkRig;

namespace {

// The two contents differ in the audit switch alone; under the second one a fission event is
// reported off although the gold switch is still 1.
constexpr const char* kMoneyOn = R"({"lucky_gold_switch":1,"audit_mode_switch":0})";
constexpr const char* kAudit = R"({"lucky_gold_switch":1,"audit_mode_switch":1})";

// A module stand-in that keeps the listener the manager registers and records the switch.
class FakeShare : public IShare {
  public:
    void OnGameInit() override { ++inits; }
    void CheckShare() override { ++checks; }
    void EnterShare(int from) override { entered.push_back(from); }
    void SetShareAppSwitch(bool open) override { switches.push_back(open); }
    void AddFissionAppListener(ShareCallback action) override { module = std::move(action); }

    int inits = 0, checks = 0;
    std::vector<int> entered;
    std::vector<bool> switches;
    ShareCallback module;
};

// One delivered event. The callback's sixth argument, a bool, is left out because no test here
// checks it.
struct Received {
    ShareType type;
    int rewardType;
    double rewardVal;
    int animType;
    bool fission;
    double balance;
};

struct ShareFixture : ::testing::Test {
    ShareFixture() {
        rig.fake->abContent = kMoneyOn;
        ShareMgr::Instance = &share;
    }
    // Clears the global pointer before share is destroyed, so that it doesn't dangle into the next
    // test.
    ~ShareFixture() override { ShareMgr::Instance = nullptr; }

    // The vector is held by reference and must outlive the last event. Two calls give two separate
    // listeners, so a test that removes or re-adds one keeps the returned value.
    ShareAction Recorder(std::vector<Received>& into) {
        return sdk::MakeListener<ShareType, int, double, int, bool, bool, double>(
            [&into](ShareType t, int rt, double rv, int at, bool fission, bool, double balance) {
                into.push_back({t, rt, rv, at, fission, balance});
            });
    }

    // Declaration order matters: share is built from rig.mgr and its factory writes module, so
    // both come first and are destroyed after it. The manager gets ownership of the fake; module
    // just points at it.
    SdkRig rig{{}, true};
    FakeShare* module = nullptr;
    ShareMgr share{rig.mgr, [this] {
                       auto m = std::make_unique<FakeShare>();
                       module = m.get();
                       return m;
                   }};
};

}  // namespace

// With no module factory passed, the manager uses its default, which answers during AddListener:
// one event is there before anything else is called.
TEST(ShareDefault, ListenerGetsTheFeatureOnWithABalanceOfTen) {
    SdkRig rig;  // the fixed answers: money on, audit off
    ShareMgr share(rig.mgr);
    std::vector<Received> got;
    share.AddListener(sdk::MakeListener<ShareType, int, double, int, bool, bool, double>(
        [&](ShareType t, int rt, double rv, int at, bool f, bool, double b) {
            got.push_back({t, rt, rv, at, f, b});
        }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, ShareType::StateChage);
    EXPECT_TRUE(got[0].fission);
    EXPECT_DOUBLE_EQ(got[0].balance, 10.0);
}

// A null module means that the factory hasn't run. The first AddListener creates the module,
// initialises it once and registers the two AB names in this order.
TEST_F(ShareFixture, NothingStartsBeforeTheFirstListener) {
    EXPECT_EQ(module, nullptr);
    std::vector<Received> got;
    share.AddListener(Recorder(got));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->inits, 1);
    EXPECT_EQ(rig.fake->abRegistrations, (std::vector<std::string>{"eid", "audit_mode"}));
}

TEST_F(ShareFixture, AuditModeHidesTheFeatureAndTheModuleIsToldEveryTime) {
    std::vector<Received> got;
    share.AddListener(Recorder(got));
    // Swapped after AddListener, so the switch has to be read when an event arrives. Both events
    // claim fission true; the first comes out false under audit, the second true.
    rig.fake->abContent = kAudit;
    module->module(ShareType::StateChage, -1, -1, -1, true, false, 4.5);
    rig.fake->abContent = kMoneyOn;
    module->module(ShareType::IconAnim, -1, -1, 2, true, false, 0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].fission);
    EXPECT_TRUE(got[1].fission);
    EXPECT_EQ(module->switches, (std::vector<bool>{false, true}));
}

TEST_F(ShareFixture, LateAbContentReplaysTheStateWithTheSwitchRecomputed) {
    std::vector<Received> got;
    share.AddListener(Recorder(got));
    module->module(ShareType::StateChage, -1, -1, -1, true, false, 7.0);
    rig.fake->abContent = kAudit;
    // The AB notice alone causes the second delivery: the stored event keeps balance 7.0 and
    // reward type -1, while fission turns false.
    rig.mgr.PostAbListener("audit_mode", false);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].fission);
    EXPECT_FALSE(got[1].fission);
    EXPECT_DOUBLE_EQ(got[1].balance, 7.0);
    EXPECT_EQ(got[1].rewardType, -1);
}

TEST_F(ShareFixture, RewardAnimationWaitsForTheNextListenerOnce) {
    std::vector<Received> first, second, third;
    auto a = Recorder(first);
    share.AddListener(a);
    module->module(ShareType::RewardAnim, 3, 1.25, -1, true, false, 0);  // a listener: not cached
    share.RemoveListener(a);
    // With no listener left, the manager keeps the state, icon and reward events. The second
    // listener gets all three on being added; the third gets state and icon, since handing over
    // the 2.5 reward used it up. The 1.25 reward went live to the first listener and isn't seen
    // again.
    module->module(ShareType::StateChage, -1, -1, -1, true, false, 2.0);
    module->module(ShareType::IconAnim, -1, -1, 5, true, false, 0);
    module->module(ShareType::RewardAnim, 3, 2.5, -1, true, false, 0);  // nobody listens: cached
    share.AddListener(Recorder(second));
    share.AddListener(Recorder(third));
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].type, ShareType::StateChage);
    EXPECT_EQ(second[1].type, ShareType::IconAnim);
    EXPECT_EQ(second[1].animType, 5);
    EXPECT_EQ(second[2].type, ShareType::RewardAnim);
    EXPECT_DOUBLE_EQ(second[2].rewardVal, 2.5);
    ASSERT_EQ(third.size(), 2u) << "the reward animation is delivered only once";
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(ShareFixture, AddingTheSameListenerTwiceReplaysNothing) {
    std::vector<Received> got;
    auto a = Recorder(got);
    share.AddListener(a);
    module->module(ShareType::StateChage, -1, -1, -1, true, false, 1.0);
    // A repeat registration is ignored; otherwise the stored state would be replayed and the size
    // would be 2.
    share.AddListener(a);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(ShareFixture, StaticFaceTellsTheSwitchBeforeEnteringTheShareScreen) {
    // No listener was added: the static call itself brings the module up. Each of the two calls
    // tells it the current switch, hence two true entries.
    sdk::SdkShare::EnterShare(2);
    sdk::SdkShare::CheckShare();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->entered, (std::vector<int>{2}));
    EXPECT_EQ(module->checks, 1);
    EXPECT_EQ(module->switches, (std::vector<bool>{true, true}));
}

namespace {

struct DesktopShareCase {
    const char* message;
    bool copyWorks;
    bool copied;
};

class DesktopShareTest : public ::testing::TestWithParam<DesktopShareCase> {};

TEST_P(DesktopShareTest, EnteringTheShareScreenCopiesTheInvitation) {
    const DesktopShareCase c = GetParam();
    std::vector<std::string> clipboard;
    std::vector<bool> reported;
    ShareDesktopProxy share({[&] { return std::string(c.message); },
                             [&](const std::string& text) {
                                 clipboard.push_back(text);
                                 return c.copyWorks;
                             },
                             [&](bool copied) { reported.push_back(copied); }});
    share.EnterShare(1);
    EXPECT_EQ(reported, std::vector<bool>{c.copied});
    // An empty message doesn't reach the clipboard, yet the outcome is still reported once, as
    // false.
    if (*c.message) {
        EXPECT_EQ(clipboard, std::vector<std::string>{c.message});
    } else {
        EXPECT_TRUE(clipboard.empty()) << "nothing to copy";
    }
    // The callbacks are the fixed answers': the feature on with a balance of 10.
    std::vector<double> balances;
    share.AddFissionAppListener([&](ShareType type, int, double, int, bool fission, bool, double balance) {
        if (type == ShareType::StateChage && fission) balances.push_back(balance);
    });
    EXPECT_EQ(balances, std::vector<double>{10.0});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DesktopShareTest,
                         ::testing::Values(DesktopShareCase{"Play with me https://x", true, true},
                                           DesktopShareCase{"Play with me https://x", false, false},
                                           DesktopShareCase{"", true, false}),
                         [](const ::testing::TestParamInfo<DesktopShareCase>& info) {
                             // Tested first because the empty-message case also has copyWorks true
                             // and would otherwise repeat the name copied; gtest needs unique
                             // names.
                             if (!*info.param.message) return std::string("noMessage");
                             return std::string(info.param.copyWorks ? "copied" : "clipboardFails");
                         });

}  // namespace
