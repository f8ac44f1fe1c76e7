// Orders moved through their stages over a fake network clock, one script of steps per case.
#include <optional>
#include <string>
#include <vector>

#include "OrderRig.h"

namespace {

using namespace ordertest;
using cashout::kVerifyDayMs;
using cashout::OrderState;
using game::CashOutMode;

// The vocabulary of the scripts. Advance, Ads, Interstitials, Level and Keys just change what the
// book will be told when it asks. The order does not move until a later step makes the book check,
// so a script pairs them, as in 50 Ads followed by ByAds.
enum class Do {
    Advance,  // move the clock by arg ms
    Ads,      // arg more reward videos watched
    Interstitials,
    Level,  // the hub reaches level arg
    Keys,   // arg keys held
    ByAds,  // the row's checks, in the ad, level and key views (arg = key slots)
    ByLevel,
    ByKeys,
    Expire,  // the row's activation countdown check
    Finish,  // the row's verification countdown check
    Video,   // a verification video completed
    NewDay,  // the daily refresh at a day boundary
    Background,
    Foreground,
    Quit,
    Restart,           // a new process on the same save
    RestartOnANewDay,  // the same, its first daily refresh finding a new day
};

// The meaning of arg depends on the step: milliseconds, a number to add, a level, or a number of
// keys or slots. Steps that take nothing leave it at 0.
struct Step {
    Do what;
    int64_t arg = 0;
};

struct Case {
    const char* name;
    CashOutMode mode;
    bool levelActivation;
    std::vector<Step> steps;
    OrderState state;
    std::optional<int64_t> verifyLeft;  // VerifyCountDown at the end
    // Left empty, this and verifyLeft are not checked. A 0 is a real expectation: no video counted
    // today.
    std::optional<int> videosToday;
};

// GoogleTest finds this by the argument's type and prints the name of a failing case instead of
// its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// OrderRig is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base.
class OrderStateMachine : public OrderRig, public ::testing::WithParamInterface<Case> {
  protected:
    // Applies one step to order 0, the one the test body created. The results of the book's calls
    // are dropped on purpose, because many cases expect a refusal and judge it by the final stage.
    void Run(const Step& step) {
        // Fetched anew for each step, since a restart destroys the manager and a reference kept
        // from an earlier step would dangle.
        cashout::OrderManager& book = world.Book();
        switch (step.what) {
            case Do::Advance:
                world.clock.now += step.arg;
                break;
            case Do::Ads:
                // Videos and interstitials add up over a script, while Level and Keys replace the
                // old value.
                world.rewardAds += static_cast<int>(step.arg);
                break;
            case Do::Interstitials:
                world.fullAds += static_cast<int>(step.arg);
                break;
            case Do::Level:
                world.level = static_cast<int>(step.arg);
                break;
            case Do::Keys:
                Set(store, PrefKeys::KeyAcountCommon, static_cast<int>(step.arg));
                break;
            case Do::ByAds:
                book.ActivateByAds(0);
                break;
            case Do::ByLevel:
                book.ActivateByLevel(0);
                break;
            case Do::ByKeys:
                book.ActivateByKeys(0, static_cast<int>(step.arg));
                break;
            case Do::Expire:
                book.ExpireActivation(0);
                break;
            case Do::Finish:
                book.FinishVerify(0);
                break;
            case Do::Video:
                book.RewardVerifyVideo(0);
                break;
            case Do::NewDay:
                // Calling this is the day boundary as far as the book is concerned. The clock need
                // not have moved, so a case can reset the video count without serving any time.
                book.AgeOrdersForNewDay(world.clock.now);
                break;
            case Do::Background:
                book.OnPause();
                break;
            case Do::Foreground:
                book.OnResume();
                break;
            case Do::Quit:
                book.OnQuit();
                break;
            case Do::Restart:
                // Open does not call OnQuit, so the scripts put Quit before a restart to book the
                // time served.
                world.Open();
                break;
            case Do::RestartOnANewDay:
                // The refresh runs between creation and Start, when the book has not yet begun a
                // new stretch. The hours the game was closed must not be counted as served there.
                world.Open([this](cashout::OrderManager& b) { b.AgeOrdersForNewDay(world.clock.now); });
                break;
        }
    }
};

// The mode and the activation switch are set before Add, because the order takes its condition and
// verification time when it is created. A balance of exactly 300 pays for that one order. The
// remaining time is read at the clock's final value, so a script ending in Advance would include
// that stretch.
TEST_P(OrderStateMachine, EndsInTheExpectedStage) {
    const Case& c = GetParam();
    world.mode = c.mode;
    world.SetLevelActivation(c.levelActivation);
    world.SetBalance(300);
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    for (const Step& step : c.steps) Run(step);

    const cashout::OrderItem& order = *world.Book().Order(0);
    EXPECT_EQ(order.orderState, c.state);
    if (c.verifyLeft) {
        EXPECT_EQ(order.VerifyCountDown(world.clock.now), *c.verifyLeft);
    }
    if (c.videosToday) {
        EXPECT_EQ(order.verifyDailyTimer, *c.videosToday);
    }

    // What the book holds is what a restart finds.
    world.Open();
    // The script may have ended without Quit, so the stage must already have been saved when it
    // changed.
    EXPECT_EQ(world.Book().Order(0)->orderState, c.state);
}

// 72 hours, the 259200000 ms between an order's creation and its activation deadline.
constexpr int64_t kActivation = 72 * kHour;
// The shared openings must be defined before kCases, which copies them while the file's globals
// are initialised in order.
const std::vector<Step> kVerifyByKeys = {{Do::Keys, 7}, {Do::ByKeys, 7}};
const std::vector<Step> kVerifyByAds = {{Do::Ads, 50}, {Do::ByAds}};

// Takes the opening by value, so appending leaves the shared script untouched for the next case.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

std::vector<Step> Videos(int n) {
    std::vector<Step> steps;
    for (int i = 0; i < n; ++i) steps.push_back({Do::Video});
    return steps;
}

// Verification lasts 24 hours in ad mode and 2 in key mode, and each video takes off one hour, up
// to 20 a day. Time left is that total minus foreground time and videos: one hour served, then ten
// in the background, leaves 24 - 1 = 23. At a day boundary ad mode fails an expired order and
// queues a fully served one, while key mode leaves both to the row's own checks. In the background
// neither Expire nor Finish moves an order.
const Case kCases[] = {
    // Activation.
    {"AdsOneShortStayInActivation",
     CashOutMode::Ads,
     false,
     {{Do::Ads, 49}, {Do::ByAds}},
     OrderState::Activation},
    {"FiftyAdsVerify", CashOutMode::Ads, false, kVerifyByAds, OrderState::Verify, kVerifyDayMs},
    {"InterstitialsCountAsAds",
     CashOutMode::Ads,
     false,
     {{Do::Ads, 30}, {Do::Interstitials, 20}, {Do::ByAds}},
     OrderState::Verify},
    {"LevelShortStays", CashOutMode::Ads, true, {{Do::Level, 299}, {Do::ByLevel}}, OrderState::Activation},
    {"LevelReachedVerifies", CashOutMode::Ads, true, {{Do::Level, 300}, {Do::ByLevel}}, OrderState::Verify},
    {"SixKeysOfSevenStay",
     CashOutMode::Keys,
     false,
     {{Do::Keys, 6}, {Do::ByKeys, 7}},
     OrderState::Activation},
    {"SevenKeysVerify", CashOutMode::Keys, false, kVerifyByKeys, OrderState::Verify, kVerifyDayMs / 12},
    // Expiry.
    {"DeadlineNotYetPassed",
     CashOutMode::Ads,
     false,
     {{Do::Advance, kActivation - 1}, {Do::Expire}},
     OrderState::Activation},
    {"DeadlinePassedFails",
     CashOutMode::Ads,
     false,
     {{Do::Advance, kActivation}, {Do::Expire}},
     OrderState::Faliure},
    {"NoExpiryWhileInBackground",
     CashOutMode::Ads,
     false,
     {{Do::Background}, {Do::Advance, kActivation}, {Do::Expire}},
     OrderState::Activation},
    {"ExpiryOnceBackInForeground",
     CashOutMode::Ads,
     false,
     {{Do::Background}, {Do::Advance, kActivation}, {Do::Foreground}, {Do::Expire}},
     OrderState::Faliure},
    {"DayBoundaryFailsAnExpiredAdOrder",
     CashOutMode::Ads,
     false,
     {{Do::Advance, kActivation}, {Do::NewDay}},
     OrderState::Faliure},
    {"DayBoundaryLeavesALevelOrder",
     CashOutMode::Ads,
     true,
     {{Do::Advance, kActivation}, {Do::NewDay}},
     OrderState::Activation},
    {"DayBoundaryLeavesAKeyOrder",
     CashOutMode::Keys,
     false,
     {{Do::Advance, kActivation}, {Do::NewDay}},
     OrderState::Activation},
    {"AVerifyingOrderDoesNotExpire", CashOutMode::Ads, false,
     Then(kVerifyByAds, {{Do::Advance, kActivation}, {Do::Expire}}), OrderState::Verify},
    // Verification in the foreground.
    {"TwoHoursLessASecond", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 2 * kHour - 1000}, {Do::Finish}}), OrderState::Verify, 1000},
    {"TwoHoursServedQueue", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 2 * kHour}, {Do::Finish}}), OrderState::Progressing},
    {"TenHoursInBackgroundDoNotCount", CashOutMode::Ads, false,
     Then(kVerifyByAds,
          {{Do::Advance, kHour}, {Do::Background}, {Do::Advance, 10 * kHour}, {Do::Foreground}}),
     OrderState::Verify, 23 * kHour},
    {"NoFinishWhileInBackground", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 2 * kHour}, {Do::Background}, {Do::Finish}}), OrderState::Verify},
    {"QuitWhileInBackgroundBooksOnce", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 30 * kMinute},
                          {Do::Background},
                          {Do::Advance, 5 * kHour},
                          {Do::Quit},
                          {Do::Restart}}),
     OrderState::Verify, 90 * kMinute},
    {"TheTimeTheGameWasClosedIsNotServed", CashOutMode::Keys, false,
     Then(kVerifyByKeys,
          {{Do::Advance, 30 * kMinute}, {Do::Quit}, {Do::Advance, 20 * kHour}, {Do::RestartOnANewDay}}),
     OrderState::Verify, 90 * kMinute, 0},
    {"QuitInForegroundBooksTheStretch", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 40 * kMinute}, {Do::Quit}, {Do::Advance, 3 * kHour}, {Do::Restart}}),
     OrderState::Verify, 80 * kMinute},
    {"BackgroundTwiceBooksOnce", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 20 * kMinute},
                          {Do::Background},
                          {Do::Background},
                          {Do::Advance, kHour},
                          {Do::Foreground}}),
     OrderState::Verify, 100 * kMinute},
    // The day boundary keeps the time served.
    {"KeyModeDayBoundaryKeepsTheTimeServed", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, kHour}, {Do::NewDay}}), OrderState::Verify, kHour},
    {"AdModeDayBoundaryKeepsTheTimeServed", CashOutMode::Ads, false,
     Then(kVerifyByAds, {{Do::Advance, 5 * kHour}, {Do::NewDay}}), OrderState::Verify, 19 * kHour},
    {"AdModeDayBoundaryQueuesAServedOrder", CashOutMode::Ads, false,
     Then(kVerifyByAds, {{Do::Advance, 24 * kHour}, {Do::NewDay}}), OrderState::Progressing},
    {"KeyModeDayBoundaryLeavesAServedOrderToItsRow", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Advance, 3 * kHour}, {Do::NewDay}}), OrderState::Verify},
    // Videos.
    {"TwentyVideosCutTwentyHours", CashOutMode::Ads, false, Then(kVerifyByAds, Videos(20)),
     OrderState::Verify, 4 * kHour, 20},
    {"TheTwentyFirstVideoWaitsForTheNextDay", CashOutMode::Ads, false, Then(kVerifyByAds, Videos(21)),
     OrderState::Verify, 4 * kHour, 20},
    {"TheDayBoundaryResetsTheVideoCount", CashOutMode::Ads, false,
     Then(Then(kVerifyByAds, Videos(20)), {{Do::NewDay}, {Do::Video}}), OrderState::Verify, 3 * kHour, 1},
    {"TwoVideosEndAKeyModeVerification", CashOutMode::Keys, false,
     Then(kVerifyByKeys, {{Do::Video}, {Do::Video}, {Do::Finish}}), OrderState::Progressing},
    {"NoVideoForAnOrderNotVerifying", CashOutMode::Keys, false, {{Do::Video}}, OrderState::Activation, {}, 0},
};

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, OrderStateMachine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The progress functions, on the numbers a player meets.
TEST_F(OrderRig, ActivationProgressCountsFromTheCreation) {
    world.mode = CashOutMode::Ads;
    // Both kinds of ad count: 10 + 2 = 12 is the start and 12 + 50 = 62 the target. At 61 ads, 49
    // of 50 are done, which gives 0.98.
    world.rewardAds = 10;
    world.fullAds = 2;
    world.SetBalance(600);
    world.Open();
    ASSERT_TRUE(world.Book().Add());
    const cashout::OrderItem& ads = *world.Book().Order(0);
    EXPECT_EQ(ads.activationStartAD, 12);
    EXPECT_EQ(ads.activationTargetAD, 62);
    EXPECT_FLOAT_EQ(ads.ActivationADProgress(61), 0.98f);
    EXPECT_EQ(ads.activationTargetTime, kStart + 259200000);

    // Targets come in blocks of 300 levels. Level 299 still aims at 300, but level 300 itself
    // opens the next block and aims at 600, so a new order does not start out complete.
    const struct {
        int level, start, target;
    } levels[] = {{301, 300, 600}, {299, 0, 300}, {300, 300, 600}, {1, 0, 300}};
    // Switched with the book already open: the next Add picks it up without a restart.
    world.SetLevelActivation(true);
    for (const auto& l : levels) {
        world.level = l.level;
        // A milestone order can be taken once, so its mark is cleared before each round, or the
        // second Add would be refused. As milestones cost nothing, the 300 left after the first
        // order does not limit the loop.
        Set(store, PrefKeys::LevelOrderCommon, 0);
        world.request.conditions = game::Conditions::Level;
        ASSERT_TRUE(world.Book().Add());
        const cashout::OrderItem& order = *world.Book().Order(world.Book().Count() - 1);
        EXPECT_EQ(order.activateCondition, cashout::ActivateCondition::Level);
        EXPECT_EQ(order.levelStart, l.start) << l.level;
        EXPECT_EQ(order.levelTarget, l.target) << l.level;
    }
    // Order 1 is the first of the loop, running from 300 to 600, so level 450 is 150 of 300 levels
    // in.
    EXPECT_FLOAT_EQ(world.Book().Order(1)->ActivationLevelProgress(450), 0.5f);
}

}  // namespace
