/*
 * Checks which ad requests reach the native SDK and which callbacks the game gets back. QAds runs
 * on a generated configuration, an in-memory preference store and a hand-moved clock, while a fake
 * native side records each request as a line of text. An interstitial chance passes through
 * filters whose counters and times live in the store, so the tests read both the recorded calls
 * and the stored keys. Store values and remote numbers are put in place before QAds is first
 * built. Further tests feed the configuration parser directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"
#include "sdk/QGF/QAds.h"
#include "sdk/SdkRig.h"

using namespace QGF;
using sdk::testing::FakeNative;
using sdk::testing::SdkRig;

namespace {

// Placement A: count filter 3, no first-no-show. Placement B: first-no-show 2 and count 1.
constexpr const char* kConfig = R"({
  "serverIdKey": "ads_ab",
  "adsIntervalKey": "interval",
  "bannerAds": {"adsName": "", "adsId": 0, "adsServerId": ""},
  "openAds": {"adsName": "launch", "adsId": 1, "adsServerId": "op_a"},
  "fullAds": [
    {"adsName": "abandonDouble", "adsId": 10, "adsServerId": "fl_a",
     "adsFiletr": [{"type": 2, "abKey": "a_count", "defaultValue": 3}]},
    {"adsName": "abandonExtraBox", "adsId": 11, "adsServerId": "fl_b",
     "adsFiletr": [{"type": 2, "abKey": "b_count", "defaultValue": 1},
                   {"type": 1, "abKey": "b_first", "defaultValue": 2},
                   {"type": 7, "abKey": "ignored", "defaultValue": 9}]}
  ],
  "rewardAds": [
    {"adsName": "doubleDollar", "adsId": 20, "adsServerId": "rv_double"},
    {"adsName": "getExtraBox", "adsId": 21, "adsServerId": "rv_box"}
  ]
})";

class AdsFixture : public ::testing::Test {
  protected:
    // Writes the configuration, or removes a leftover one when given null. It must be on disk
    // before Ads() builds QAds.
    explicit AdsFixture(const char* config = kConfig) : files_(Dir(), Dir() / "save") {
        std::filesystem::create_directories(Dir() / "QConfig");
        if (config) {
            // The temporary stream closes at the end of this statement, so the whole text is
            // written before anything reads it.
            std::ofstream(Dir() / "QConfig" / "QAdsConfig.json") << config;
        } else {
            std::filesystem::remove(Dir() / "QConfig" / "QAdsConfig.json");
        }
    }
    ~AdsFixture() override { std::filesystem::remove_all(Dir()); }

    // The process id and the test's full name keep parallel runs and other tests out of this
    // directory.
    static std::filesystem::path Dir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() / ("bp_sdk_ads_" + std::to_string(::getpid()) + "_" +
                                                         info->test_suite_name() + "_" + info->name());
    }

    // Builds QAds on first use, so a test can prepare the store and the fake's answers beforehand.
    // After ads_.reset() the next call builds a new one over the same store, which stands for
    // another start of the game.
    QAds& Ads() {
        if (!ads_) {
            ads_ = std::make_unique<QAds>(rig_.mgr, store_, files_, [this] { return now_; });
            ads_->InitOpenAds();
            ads_->Init();
        }
        return *ads_;
    }
    FakeNative& Native() { return *rig_.fake; }

    // One interstitial chance of a placement; answers whether the SDK was asked to show.
    bool Chance(FullAdsType type) {
        // Remembers where the call list ends, so that only requests made by this chance are looked
        // at.
        size_t before = Native().calls.size();
        bool continued = false;
        Ads().OnAdClick(
            type, [&] { continued = true; }, nullptr, nullptr);
        EXPECT_TRUE(continued) << "the screen's continuation must always run";
        for (size_t i = before; i < Native().calls.size(); ++i) {
            // rfind with position 0 tests for a prefix. "LoadAd" preloads and "Load2ShowRewardAd"
            // requests do not match it.
            if (Native().calls[i].rfind("Load2ShowAd", 0) == 0) return true;
        }
        return false;
    }
    // The clock counts milliseconds, the tests think in seconds. Negative values set it back.
    void Advance(int64_t seconds) { now_ += seconds * 1000; }

    SdkRig rig_{{}, true};
    MemoryPrefStore store_;
    engine::Files files_;
    int64_t now_ = 1'700'000'000'000;
    // Declared last so that it is destroyed first, while the manager, store, files and clock it
    // was given still exist.
    std::unique_ptr<QAds> ads_;
};

}  // namespace

TEST_F(AdsFixture, CountFilterOfThreeShowsThenSkipsThreeChances) {
    Ads();
    std::vector<bool> shown;
    std::vector<int> counter;
    for (int i = 0; i < 6; ++i) {
        // A minute between chances keeps the shared interval out of the way, so only the count
        // filter decides.
        Advance(60);
        shown.push_back(Chance(FullAdsType::abandonDouble));
        // The default of -99 makes a missing key stand out from a real count.
        counter.push_back(store_.GetInt("AdFilter_Count__fl_a", -99));
    }
    // The first chance shows and sets the counter to 0. The next three are refused and raise it to
    // 1, 2 and 3; having reached 3, the fifth chance shows and starts again at 0.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true, false}));
    EXPECT_EQ(counter, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(store_.GetInt("Daily_Count_fl_a", 0), 2);
}

TEST_F(AdsFixture, FirstNoShowOfTwoRefusesTwiceThenAsksTheNextFilters) {
    Ads();
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        Advance(60);
        shown.push_back(Chance(FullAdsType::abandonExtraBox));
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    // The third check is counted as well, and it is the first one above the limit of 2. The count
    // filter then lets its own first chance through.
    EXPECT_EQ(store_.GetInt("AdFilter_First__fl_b", 0), 3);
}

TEST_F(AdsFixture, PlacementsShareTheIntervalAndATimeRefusalDoesNotCount) {
    Ads();
    Advance(60);
    Chance(FullAdsType::abandonExtraBox);  // first-no-show checks 1 and 2
    Chance(FullAdsType::abandonExtraBox);
    ASSERT_TRUE(Chance(FullAdsType::abandonDouble));
    Advance(10);
    EXPECT_FALSE(Chance(FullAdsType::abandonExtraBox));  // blocked by the interval A started
    EXPECT_FALSE(store_.HasKey("AdFilter_Count__fl_b")) << "the count filter must not be asked";
    // Now 10 + 21 = 31 s have passed since placement A showed, which is enough, whereas 10 s was
    // not.
    Advance(21);
    EXPECT_TRUE(Chance(FullAdsType::abandonExtraBox));
    // The time of the last show is stored in milliseconds under one key for all interstitials,
    // which is how one placement holds back another.
    EXPECT_EQ(store_.GetString("AdFilter_Time__fl_all", ""), std::to_string(now_));
}

TEST_F(AdsFixture, ClockSetBackStillWaitsTheInterval) {
    Ads();
    ASSERT_TRUE(Chance(FullAdsType::abandonDouble));
    // 5 is above the configured 3, so the count filter would agree to a show.
    store_.SetInt("AdFilter_Count__fl_a", 5);  // let only the time rule decide
    Advance(-10);
    EXPECT_FALSE(Chance(FullAdsType::abandonDouble));
    // The clock is now 35 s behind the last show. The distance counts in either direction, so a
    // clock set back cannot block ads for longer than the interval.
    Advance(-25);
    EXPECT_TRUE(Chance(FullAdsType::abandonDouble));
}

TEST_F(AdsFixture, RemoteNumbersOverrideTheConfiguredDefaults) {
    // A count of 1 makes shows alternate with refusals, and steps of 6 s pass an interval of 5.
    // With the configured count of 3 the third chance would be refused.
    Native().abContent = R"({"a_count": 1, "interval": 5})";
    Ads();
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        Advance(6);
        shown.push_back(Chance(FullAdsType::abandonDouble));
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Native().lastAbName, "ads_ab");
}

TEST_F(AdsFixture, RewardVideoWithoutPageShowSkipsThePageClick) {
    Ads();
    int paid = 0;
    Ads().OnAdClick(
        RewardAdsType::getExtraBox, [&] { ++paid; }, nullptr, nullptr);
    Ads().OnUIShow(RewardAdsType::doubleDollar, nullptr);
    Ads().OnAdClick(
        RewardAdsType::doubleDollar, [&] { ++paid; }, nullptr, nullptr);
    // Placement 21 goes straight to the video request because its page was never reported as
    // shown. Placement 20 was shown first, so it gets a page show, another preload and a page
    // click before its request.
    std::vector<std::string> expected = {
        "LoadAd 20",  // preloads at the end of Init
        "LoadAd 10", "Load2ShowRewardAd 21 ext_key1,rv_box#", "AdPageShow 20 ext_key1,rv_double#",
        "LoadAd 20", "AdPageClick 20 ext_key1,rv_double#",    "Load2ShowRewardAd 20 ext_key1,rv_double#",
    };
    EXPECT_EQ(Native().calls, expected);
    EXPECT_EQ(paid, 0) << "nothing pays before the SDK reports the reward";
    // Plays the SDK's reward report; only then does the payment callback run.
    Native().pendingReward();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsFixture, AdsSwitchedOffPayAtOnceAndSkipInterstitials) {
    // Stored before the first Ads() call, so QAds starts with ads switched off. A reward is then
    // granted without any video, while an interstitial is simply passed over.
    store_.SetInt("ADSwitch", 0);
    Ads();
    int paid = 0;
    Ads().OnAdClick(
        RewardAdsType::doubleDollar, [&] { ++paid; }, nullptr, nullptr);
    EXPECT_EQ(paid, 1);
    Advance(60);
    EXPECT_FALSE(Chance(FullAdsType::abandonDouble));
}

TEST_F(AdsFixture, UnconfiguredRewardPlacementAnswersWithTheFailure) {
    Ads();
    int paid = 0, failed = 0;
    Ads().OnAdClick(
        RewardAdsType::employProp, [&] { ++paid; }, [&] { ++failed; }, nullptr);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsFixture, SplashAdOnlyFromTheSecondStart) {
    Ads().ShowOpenAd(nullptr);
    EXPECT_EQ(Ads().openAd, nullptr);
    EXPECT_TRUE(store_.HasKey("InitOpenAds"));
    // Drops QAds but keeps the store, so the marker key tells the next instance that this is not
    // the first start.
    ads_.reset();
    // Cleared so that front() below is the first request of the second start. That is the splash
    // preload, since InitOpenAds runs before Init.
    Native().calls.clear();
    Ads().ShowOpenAd(nullptr);  // second start
    ASSERT_NE(Ads().openAd, nullptr);
    EXPECT_EQ(Native().calls.front(), "LoadAd 1");
    EXPECT_NE(std::find(Native().calls.begin(), Native().calls.end(), "Load2ShowAd 1 ext_key1,op_a#"),
              Native().calls.end());
}

// The same fixture without a configuration on disk.
class MissingAdsConfig : public AdsFixture {
  protected:
    MissingAdsConfig() : AdsFixture(nullptr) {}
};

TEST_F(MissingAdsConfig, EveryRequestStillGetsADefiniteAnswer) {
    EXPECT_FALSE(Ads().HasConfig());
    EXPECT_TRUE(Ads().FullAds.empty());
    int failed = 0;
    Ads().OnUIShow(RewardAdsType::doubleDollar, nullptr);
    Ads().OnAdClick(
        RewardAdsType::doubleDollar, nullptr, [&] { ++failed; }, nullptr);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Chance(FullAdsType::abandonDouble));
    Ads().ShowOpenAd(nullptr);
    // Not even the preloads at the end of Init may reach the SDK.
    EXPECT_TRUE(Native().calls.empty());
}

TEST(QAdsDataParse, ToleratesBadFieldsAndRejectsNonObjects) {
    EXPECT_FALSE(QAdsData::Parse("").has_value());
    EXPECT_FALSE(QAdsData::Parse("[1]").has_value());
    // Each bad part is dropped by itself: the numeric key becomes empty, the entry 3 is skipped,
    // the text id falls back to 0 and the object in place of a list gives an empty list. The valid
    // filter survives.
    auto ads = QAdsData::Parse(R"({"serverIdKey": 5, "fullAds": [3, {"adsName": "abandonDouble", "adsId": "x",
        "adsServerId": "fl", "adsFiletr": [{"type": 2, "abKey": "k", "defaultValue": 4}]}], "rewardAds": {}})");
    ASSERT_TRUE(ads.has_value());
    EXPECT_EQ(ads->serverIdKey, "");
    ASSERT_EQ(ads->fullAds.size(), 1u);
    EXPECT_EQ(ads->fullAds[0].adsId, 0);
    EXPECT_EQ(ads->fullAds[0].adsFiletr.at(0).defaultValue, 4);
    EXPECT_TRUE(ads->rewardAds.empty());
}

TEST(QAdsDataParse, NumbersOutsideTheIntRangeAreRejectedNotCutDown) {
    struct Case {
        const char* adsId;
        int read;
        const char* logged;
    };
    // Cutting to 32 bits would turn 4294967297 into 1, a believable but wrong id, so out-of-range
    // values have to give 0 and a log line. The two int limits are still accepted.
    const Case cases[] = {
        {"2147483647", 2147483647, ""},
        {"-2147483648", std::numeric_limits<int>::min(), ""},
        {"4294967297", 0, "\"adsId\" is out of range: 4294967297; the default 0 is kept"},
        {"2147483648", 0, "\"adsId\" is out of range: 2147483648"},
        {"-2147483649", 0, "\"adsId\" is out of range: -2147483649"},
        {"18446744073709551615", 0, "\"adsId\" is out of range: 18446744073709551615"},
    };
    for (const Case& c : cases) {
        std::string log;
        engine::Log::SetCapture(&log);
        auto ads =
            QAdsData::Parse(std::string(R"({"openAds": {"adsName": "launch", "adsId": )") + c.adsId + "}}");
        // The capture points at a local string, so it is released before an assertion can leave
        // the test.
        engine::Log::SetCapture(nullptr);
        ASSERT_TRUE(ads.has_value()) << c.adsId;
        EXPECT_EQ(ads->openAds.adsId, c.read) << c.adsId;
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "") << c.adsId;
        }
    }
}

TEST(QAdsDataParse, ShippedConfigurationNamesEveryPlacementTheGameRequests) {
    auto text = engine::Files::Read(std::filesystem::path(BP_SOURCE_DIR) / "data/QConfig/QAdsConfig.json");
    ASSERT_TRUE(text.has_value());
    auto ads = QAdsData::Parse(*text);
    ASSERT_TRUE(ads.has_value());
    EXPECT_FALSE(ads->serverIdKey.empty());
    EXPECT_FALSE(ads->adsIntervalKey.empty());
    // Both lists go into one, so a name that is missing, repeated or used for both kinds breaks
    // the count of exactly 1.
    std::vector<std::string> names;
    for (const auto& info : ads->fullAds) names.push_back(info.adsName);
    for (const auto& info : ads->rewardAds) names.push_back(info.adsName);
    for (auto type : {RewardAdsType::doubleDollar, RewardAdsType::getExtraBox, RewardAdsType::employProp}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(Name(type))), 1) << Name(type);
    }
    for (auto type : {FullAdsType::abandonDouble, FullAdsType::abandonExtraBox}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(Name(type))), 1) << Name(type);
    }
}

TEST_F(AdsFixture, UnreadableTimeRecordCountsAsLongAgo) {
    for (const char* record : {"garbage", "-5", ""}) {
        store_.SetString("AdFilter_Time__fl_all", record);
        // The previous round's show left the counter at 0, which would refuse the next chance.
        // Without the key the count filter allows it, so only the time record is tested.
        store_.DeleteKey("AdFilter_Count__fl_a");
        EXPECT_TRUE(Chance(FullAdsType::abandonDouble)) << record;
    }
}

TEST_F(AdsFixture, BannerLoadsOnceAndOnlyStateChangesReachTheSdk) {
    sdk::ad::position::BannerAd banner(rig_.mgr, store_, 5, "bn_main");
    banner.SetVisible(true, nullptr);
    banner.SetVisible(true, nullptr);
    banner.SetVisible(false, nullptr);
    banner.SetVisible(true, nullptr);
    // Four SetVisible calls lead to one load and three visibility changes, because the repeated
    // true adds nothing.
    EXPECT_EQ(Native().calls,
              (std::vector<std::string>{"Load2ShowBanner 5 ext_key1,bn_main#", "SetBannerVisible 1",
                                        "SetBannerVisible 0", "SetBannerVisible 1"}));
}
