#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PrefStore.h"
#include "sdk/analy/Track.h"

namespace QGF {
class QSDKManager;
}
namespace sdk::bridge {
class Mgr;
}

namespace sdk::analy {

// Numbers of the economy that the dollar funnel steps compare against (from the reward data
// holder and the A/B store, which sit above this layer).
struct DollarFunnelContext {
    double usdLimit = 300;      // the dollar cash-out limit
    double lastWaveCount = 50;  // "最后一波产出次数"
    double minPayout = 0.001;   // "美金最低产出数量"
};

// The game's catalogue of analytics events, one operation per event, plus the two funnels
// and the dollar-progress thresholds, whose progress lives in the preference store so that
// each step is reported once per install, in order. Created by the composition root.
class BuryPoint {
  public:
    static BuryPoint* Instance;

    static constexpr std::array<float, 13> progressPos = {0,  50, 60,    70,  80,  90, 95,
                                                          98, 99, 99.9f, 100, 200, 300};
    static const std::vector<std::string> funnelString;
    static const std::vector<std::string> paralleFunnel;

    BuryPoint(PrefStore& store, QGF::QSDKManager& sdk, bridge::Mgr& mgr);

    void Track512Commit(const std::string& name, const std::optional<std::string>& value1 = {},
                        const std::optional<std::string>& value2 = {}, const TrackParams& param = {});

    // Loading, tutorial and play.
    void SLoad();
    void SIntroduction();
    void GameStart(int level);
    void ConnectionCube();
    void UseProps();
    void CGamePage(int button);  // 1 money, 2 Amazon, 3 collection, 4 settings, 5 cash explanation
    // Settlement and rewards.
    void ShowSuccess(int level);
    void DiamondsUp(int choice);  // 1 = multiplied, 2 = declined
    void CoinsUp();
    void ShowDollar();
    void ShowAmazon();
    void ShowGift();
    // After a dollar credit: the event, then the progress thresholds and the dollar funnel steps.
    void GetDollar(double balance, int level, const DollarFunnelContext& context);
    void GetAmazon(float points, int level);
    void GetGift(const std::string& counts, const std::string& kinds = "iP_LV_NS_Dy");
    void BonusClick();
    void ExtraBonusClick(int openedBefore);
    // Collection and cash-out.
    void SRedeemGiftsShow();
    void SObject(int kindIndex, bool complete);
    void SSpecific();
    void CSpecific(int choice);  // 1 = closed, 0 = submitted
    void SRedeem();
    void CRedeem(int kind, bool belowThreshold);  // kind 1 = dollars, 2 = Amazon
    void SEnterMail();
    // The order details screen after a cash-out request; "CashOutTimer" already counts it.
    void SRedeemSus();
    void SRedeemRecord();
    void SInstructions();
    // Settings and rating.
    void SettingShow();
    void CSetting(int button);  // 1 music ... 7 e-mail
    void DeveloperEntrance();
    void RateShow();
    void RateRate(int stars);
    void RateClose();
    void RateFeedback();
    void RateEvaluation();
    // Once per install.
    void AdUser(bool netGainOn);
    // Call when the title bar finds money mode on; reported once, while the funnel stands at 2.
    void UserChange();
    // Share feature (type 513).
    void SShareIcon();
    void CShareIcon();

    void FunnelFlow(int index);
    void ParallelFlow(int triggerDot, int index);
    void Progress(double amount, double limit);

    int funnel = 1;
    int paralle = 1;

  private:
    void Send(const std::string& name, const std::optional<std::string>& value1 = {},
              const std::optional<std::string>& value2 = {});

    PrefStore& store_;
    QGF::QSDKManager& sdk_;
    bridge::Mgr& mgr_;
};

}  // namespace sdk::analy
