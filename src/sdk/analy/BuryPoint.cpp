/*
 * Turns game moments into named analytics events and keeps the progress of two funnels and of the
 * dollar thresholds. The event methods go through Send to the SDK manager, apart from the two
 * share events, which use its type 513 call. FunnelFlow, ParallelFlow and Progress read their
 * position from the preference store, send when the step is due and write the new position back.
 * The store is what counts: funnel and paralle are copies refreshed from it on each flow call.
 */
#include "sdk/analy/BuryPoint.h"

#include "engine/Log.h"
#include "foundation/PrefKeys.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/Text.h"
#include "sdk/bridge/Mgr.h"

namespace sdk::analy {

BuryPoint* BuryPoint::Instance = nullptr;

// A step's number is its place here plus one, and the stored counter refers to that number.
// Inserting or reordering names would shift the meaning of counters already saved on devices.
const std::vector<std::string> BuryPoint::funnelString = {
    "gb01_alluser", "gb02_aduser", "gb03_gamestart", "gb04_get1",   "gb05_get2",  "gb06_getlast",
    "gb07_get100",  "gb08_cash11", "gb09_get200",    "gb10_cash21", "gb11_get300"};
const std::vector<std::string> BuryPoint::paralleFunnel = {"gb08_cash12", "gb08_cash13", "gb08_cash14"};

// The two counters read the store parameter rather than store_, which is declared after them and
// so is not yet bound when they are initialised.
BuryPoint::BuryPoint(PrefStore& store, QGF::QSDKManager& sdk, bridge::Mgr& mgr)
    : funnel(Get(store, PrefKeys::Funnel)),
      paralle(Get(store, PrefKeys::Paralle)),
      store_(store),
      sdk_(sdk),
      mgr_(mgr) {}

void BuryPoint::Track512Commit(const std::string& name, const std::optional<std::string>& value1,
                               const std::optional<std::string>& value2, const TrackParams& param) {
    sdk_.Track512Commit(name, value1, value2, param);
}

void BuryPoint::Send(const std::string& name, const std::optional<std::string>& value1,
                     const std::optional<std::string>& value2) {
    Track512Commit(name, value1, value2);
}

void BuryPoint::SLoad() {
    Send("s_load");
    FunnelFlow(1);
}

void BuryPoint::SIntroduction() {
    Send("s_Introduction");
}

void BuryPoint::GameStart(int level) {
    Send("game_start", Text(level), Text(Get(store_, PrefKeys::TodayReels)));
    FunnelFlow(3);
}

void BuryPoint::ConnectionCube() {
    Send("connection_cube");
}
void BuryPoint::UseProps() {
    Send("use_props", Text(1), Text(Get(store_, PrefKeys::Reels)));
}
void BuryPoint::CGamePage(int button) {
    Send("c_gamepage", Text(button));
}
void BuryPoint::ShowSuccess(int level) {
    Send("show_success", Text(level));
}
void BuryPoint::DiamondsUp(int choice) {
    Send("Diamonds_up", Text(choice));
}
void BuryPoint::CoinsUp() {
    Send("coins_up", "2");
}
void BuryPoint::ShowDollar() {
    Send("show_dollar", Text(Get(store_, PrefKeys::Reels)));
}
void BuryPoint::ShowAmazon() {
    Send("show_amazon", Text(Get(store_, PrefKeys::Reels)));
}
void BuryPoint::ShowGift() {
    Send("show_gift", Text(Get(store_, PrefKeys::Reels)));
}

// The balance excludes money already cashed out, so finished cash-outs are added back as whole
// limits before the later steps are tested.
void BuryPoint::GetDollar(double balance, int level, const DollarFunnelContext& context) {
    Send("get_dollar", Text(balance), Text(level));
    const double limit = context.usdLimit;
    Progress(balance, limit);
    // Highest step first: each fires only when the counter stands at it, so one credit
    // advances the funnel by one step at most.
    const double cashed = balance + limit * Get(store_, PrefKeys::CashOutTimer);
    // With a limit of 300, one cash-out and a balance of 50, cashed is 350: steps 11 and 9 are
    // passed over and step 7 is tried.
    if (cashed >= 3 * limit) FunnelFlow(11);
    if (cashed >= 2 * limit) FunnelFlow(9);
    if (cashed >= limit) FunnelFlow(7);
    // Step 6 comes slightly before the limit. With the default context the margin is 50 * 0.001 =
    // 0.05, so a balance of 299.96 qualifies against 300.
    if (balance + context.lastWaveCount * context.minPayout >= limit) FunnelFlow(6);
    FunnelFlow(5);
    FunnelFlow(4);
}

// The fraction is cut off, not rounded: 12.9 points are sent as 12.
void BuryPoint::GetAmazon(float points, int level) {
    Send("get_amazon", Text(static_cast<int>(points)), Text(level));
}
void BuryPoint::GetGift(const std::string& counts, const std::string& kinds) {
    Send("get_gift", counts, kinds);
}
void BuryPoint::BonusClick() {
    Send("bonus_click");
}
void BuryPoint::ExtraBonusClick(int openedBefore) {
    Send("extra_bonus_click", Text(openedBefore));
}
void BuryPoint::SRedeemGiftsShow() {
    Send("s_redeemgifts_show");
}
void BuryPoint::SObject(int kindIndex, bool complete) {
    // The kind goes out counted from 1, and the second value is inverted: 0 stands for complete, 1
    // for incomplete.
    Send("s_object", Text(kindIndex + 1), Text(complete ? 0 : 1));
}
void BuryPoint::SSpecific() {
    Send("s_specific");
}
void BuryPoint::CSpecific(int choice) {
    Send("c_specific", Text(choice));
}
void BuryPoint::SRedeem() {
    Send("s_redeem");
}
void BuryPoint::CRedeem(int kind, bool belowThreshold) {
    Send("c_redeem", Text(kind), Text(belowThreshold ? 1 : 0));
}
void BuryPoint::SEnterMail() {
    Send("s_enter_mail");
}

// The counter can match only one of the two steps, so a single call advances the funnel by one at
// most. With CashOutTimer at 2 the last event is named get_cash02.
void BuryPoint::SRedeemSus() {
    FunnelFlow(10);
    FunnelFlow(8);
    Send("s_redeem_sus");
    Send("get_cash0" + Text(Get(store_, PrefKeys::CashOutTimer)));
}

void BuryPoint::SRedeemRecord() {
    Send("s_redeem_record");
}
void BuryPoint::SInstructions() {
    Send("s_instructions");
}
void BuryPoint::SettingShow() {
    Send("setting_show");
}
void BuryPoint::CSetting(int button) {
    Send("c_setting", Text(button));
}
void BuryPoint::DeveloperEntrance() {
    Send("developer_entrance");
}
void BuryPoint::RateShow() {
    Send("rate_show", Text(Get(store_, PrefKeys::ShowFiveStarTimer)));
}
void BuryPoint::RateRate(int stars) {
    Send("rate_rate", Text(stars), Text(Get(store_, PrefKeys::ShowFiveStarTimer)));
}
void BuryPoint::RateClose() {
    Send("rate_close", Text(2), Text(Get(store_, PrefKeys::ShowFiveStarTimer)));
}
void BuryPoint::RateFeedback() {
    Send("rate_feedback", Text(Get(store_, PrefKeys::ShowFiveStarTimer)));
}
void BuryPoint::RateEvaluation() {
    Send("rate_evaluation", Text(Get(store_, PrefKeys::ShowFiveStarTimer)));
}

void BuryPoint::AdUser(bool netGainOn) {
    // The presence of the key is the mark, not its value, which is why storing 0 is enough. The
    // first call settles which of the two events this install reports.
    if (Has(store_, PrefKeys::AdUser)) return;
    Send(netGainOn ? "ad_user" : "noad_user");
    store_.SetInt(PrefKeys::AdUser.name, 0);
}

void BuryPoint::UserChange() {
    // Nothing is marked when the funnel stands elsewhere, so a later call can still report the
    // change.
    if (Has(store_, PrefKeys::UserChange) || Get(store_, PrefKeys::Funnel) != 2) return;
    Send("user_change");
    Mark(store_, PrefKeys::UserChange);
}

void BuryPoint::SShareIcon() {
    sdk_.Track513Commit("s_share_icon");
}
void BuryPoint::CShareIcon() {
    sdk_.Track513Commit("c_share_icon");
}

// The stored counter names the next step to send, and only an exact match fires. With the counter
// at 4, index 5 is ignored, while index 4 sends gb04_get1 and stores 5. When the network is down
// the counter stays put, so a later call can send the same step.
void BuryPoint::FunnelFlow(int index) {
    funnel = Get(store_, PrefKeys::Funnel);
    if (index < 1 || index > static_cast<int>(funnelString.size())) return;
    if (!mgr_.IsNetworkOk() || funnel != index) return;
    const std::string& name = funnelString[index - 1];
    engine::Log::Info("漏斗点位：" + name);
    Send(name);
    funnel = index + 1;
    Set(store_, PrefKeys::Funnel, funnel);
}

void BuryPoint::ParallelFlow(int triggerDot, int index) {
    paralle = Get(store_, PrefKeys::Paralle);
    if (index < 1 || index > static_cast<int>(paralleFunnel.size())) return;
    // The main funnel must already be past triggerDot: with triggerDot 8 its counter has to be 9
    // or more. This flow's own counter then has to match, as in FunnelFlow.
    if (!mgr_.IsNetworkOk() || Get(store_, PrefKeys::Funnel) <= triggerDot || paralle != index) return;
    const std::string& name = paralleFunnel[index - 1];
    engine::Log::Info("漏斗点位：" + name);
    Send(name);
    paralle = index + 1;
    Set(store_, PrefKeys::Paralle, paralle);
}

void BuryPoint::Progress(double amount, double limit) {
    // Written as a negation so that NaN is refused along with zero and negative limits; the limit
    // is a divisor below.
    if (!(limit > 0)) {
        engine::Log::Warning("钻石进度埋点: the cash-out limit must be positive, got " + Text(limit));
        return;
    }
    // Percent of one limit, with earlier cash-outs counted in full: one cash-out and 150 of 300
    // give 150, which is how the 200 and 300 thresholds can be reached.
    const double p = (Get(store_, PrefKeys::CashOutTimer) * limit + amount) / limit * 100;
    for (int i = 0; i < static_cast<int>(progressPos.size()); ++i) {
        // DiamondProgress holds the index of the last threshold sent and is read again on each
        // pass. A jump therefore reports the steps between in order: from index 0, a p of 65 sends
        // get_50 and get_60 and leaves index 2.
        if (p >= progressPos[i] && Get(store_, PrefKeys::DiamondProgress) < i) {
            const std::string threshold = Text(progressPos[i]);
            Send("get_" + threshold);
            Set(store_, PrefKeys::DiamondProgress, i);
            engine::Log::Info("钻石进度埋点：" + threshold);
        }
    }
}

}  // namespace sdk::analy
