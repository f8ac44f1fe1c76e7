#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/PrefStore.h"

// A preference key with its value type and the default its readers pass.
template <class T>
struct PrefKey {
    std::string name;
    T def;
};

// A key that is only tested for existence; the value written is irrelevant.
struct PresenceKey {
    std::string name;
};

// The follow-remote flag and the local value of one tuning number of the A/B store.
struct AbEntryKeys {
    PrefKey<int> flag;
    PrefKey<float> local;
};

// Every preference key of the game, spelled once. Families are built by functions.
namespace PrefKeys {

// Game progress and board.
inline const PrefKey<int> LevelIndex{"LevelIndex", 1};
inline const PrefKey<int> TipCount{"TipCount", 0};
inline const PrefKey<int> IntoSettlement{"IntoSettlement", 0};
inline const PrefKey<float> BillBasic{"BillBasic", 0.0f};
inline const PrefKey<float> BillMult{"BillMult", 0.0f};
inline const PrefKey<int> MoneyChange{"MoneyChange", 0};
inline const PrefKey<int> Reels{"Reels", 1};
inline const PrefKey<int> TodayReels{"TodayReels", 0};
inline const PrefKey<int> Today{"Today", 0};

// Economy and currency.
inline const PrefKey<std::string> MoneyCount{"MoneyCount", "0"};
// The same key as a float, as old installs stored the balance; read once by the migration.
inline const PrefKey<float> MoneyCountOld{"MoneyCount", 0.0f};
// The first balance text found unreadable at a start, kept for good.
inline const PrefKey<std::string> MoneyCountUnreadable{"MoneyCountUnreadable", ""};
inline const PrefKey<float> AmazonCount{"AmazonCount", 0.0f};
// The first Amazon points count found to be no amount at a start, kept for good as text.
inline const PrefKey<std::string> AmazonCountUnreadable{"AmazonCountUnreadable", ""};
inline const PrefKey<int> Ran{"Ran", 0};
inline const PrefKey<std::string> DigitMoney6{"DigitMoney6", "0."};
inline const PrefKey<std::string> DigitMoney0{"DigitMoney0", "0."};
inline const PrefKey<int> DebrisTypeCirculation{"DebrisTypeCirculation", 0};
inline const PrefKey<int> Digit{"Digit", 0};
inline const PrefKey<std::string> StateID{"StateID", "US"};
inline const PrefKey<int> GainState{"GainState", 0};
inline const PrefKey<std::string> CurrencySymbol{"CurrencySymbol", "$"};
inline const PrefKey<int> ExchangeRate{"ExchangeRate", 1};
inline const PrefKey<int> KeepDigit{"KeepDigit", 3};
inline const PrefKey<std::string> RetainString{"RetainString", "0.###"};
inline const PrefKey<int> Order{"Order", 0};

// Remote-switch overrides: 0 = follow the remote value, otherwise the local state decides.
inline const PrefKey<int> GuidanceScoreSwitch{"GuidanceScoreSwitch", 0};
inline const PrefKey<int> NetGainSwitch{"NetGainSwitch", 0};
inline const PrefKey<int> RiskAversionSwitch{"RiskAversionSwitch", 0};
inline const PrefKey<int> BoxSwitch{"BoxSwitch", 0};
inline const PrefKey<int> BoxIntervalSwitch{"BoxIntervalSwitch", 0};
inline const PrefKey<int> NoThankIntervalSwitch{"NoThankIntervalSwitch", 0};
inline const PrefKey<int> BoxBarInGameSwitch{"BoxBarInGameSwitch", 0};
// Also the follow-remote flag of the minimum-payout A/B entry: writing either changes both.
inline const PrefKey<int> GuidanceScoreState{"GuidanceScoreState", 1};
inline const PrefKey<int> NetGainState{"NetGainState", 1};
inline const PrefKey<int> RiskAversionState{"RiskAversionState", 1};
inline const PrefKey<int> BoxState{"BoxState", 1};
inline const PrefKey<int> BoxIntervalIndex{"BoxIntervalIndex", 3};
inline const PrefKey<float> NoThankIntervalValue{"NoThankIntervalValue", 1.0f};
// The developer panel's adjust step reads this one with 1 instead.
inline const PrefKey<int> BoxBarInGameState{"BoxBarInGameState", 2};
inline const PrefKey<int> ReelFullAD{"ReelFullAD", 0};
inline const PrefKey<int> SingleFullAD{"SingleFullAD", 0};
inline const PrefKey<int> AbandonExtraBoxFullAD{"AbandonExtraBoxFullAD", 0};

// The A/B store's nine entries, in the store's order.
inline const AbEntryKeys AbAmazonBase{{"AmazonBaseState", 1}, {"AmazonBaseLocal", 10.0f}};
inline const AbEntryKeys AbAmazonFloat{{"AmazonFloatState", 1}, {"AmazonFloatLocal", 8.0f}};
inline const AbEntryKeys AbFloatingBase{{"FloatingBaseState", 1}, {"FloatingBaseLocal", 10.0f}};
inline const AbEntryKeys AbFloatingTimer{{"FloatingTimerState", 1}, {"FloatingTimerLocal", 6.0f}};
inline const AbEntryKeys AbGuidanceScore{GuidanceScoreState, {"GuidanceScoreLocal", 0.001f}};
inline const AbEntryKeys AbLeastTimer{{"LeastTimerState", 1}, {"LeastTimerLocal", 50.0f}};
inline const AbEntryKeys AbMultiLanguage{{"MultiLanguageState", 1}, {"MultiLanguageLocal", 1.0f}};
inline const AbEntryKeys AbMultiCurrency{{"MultiCurrencyState", 1}, {"MultiCurrencyLocal", 1.0f}};
inline const AbEntryKeys AbActivateCondition{{"ActivateConditionState", 1}, {"ActivateConditionLocal", 0.0f}};

// Cash-out, keys and orders.
inline const PresenceKey OrderInit{"OrderInit"};
inline const PrefKey<int> ATest{"ATest", 0};
inline const PrefKey<std::string> DecimalSwitchJ{"DecimalSwitchJ", "0"};
inline const PrefKey<int> CashOutTimer{"CashOutTimer", 0};
// How many orders of "Order.json" had their spending land in this store; an order beyond
// it was written by a cash-out that was killed before it could spend.
inline const PrefKey<int> OrderBooked{"OrderBooked", 0};
// Base word + "Common" (the shared-field naming); the four the game uses follow.
PrefKey<int> Common(std::string_view base);
inline const PrefKey<int> LevelOrderCommon{"LevelOrderCommon", 0};
inline const PrefKey<int> KeyAcountCommon{"KeyAcountCommon", 0};
inline const PrefKey<int> NextKeyLevelCommon{"NextKeyLevelCommon", 0};
inline const PrefKey<int> UpdateCashUserCommon{"UpdateCashUserCommon", 0};

// Settlement, boxes and rating.
inline const PrefKey<int> BoxEnter{"BoxEnter", 0};
inline const PrefKey<int> NoJump{"NoJump", 0};
inline const PrefKey<int> GetTreasureBoxTimer{"GetTreasureBoxTimer", 0};
inline const PrefKey<int> IsScore{"IsScore", 0};
inline const PrefKey<int> ShowFiveStarTimer{"ShowFiveStarTimer", 0};

// Settings, language and start.
inline const PrefKey<int> Sound{"Sound", 0};
inline const PrefKey<int> Music{"Music", 0};
inline const PrefKey<int> Shake{"Shake", 0};
inline const PrefKey<int> Emoji{"Emoji", 0};
inline const PrefKey<int> ScreenRotation{"ScreenRotation", 0};
inline const PrefKey<std::string> Language{"Language", "en"};
inline const PrefKey<int> Agreement{"Agreement", 0};
inline const PrefKey<int> AlreadyAgreement{"AlreadyAgreement", 0};
inline const PrefKey<int> FirstLoad{"FirstLoad", 0};
inline const PresenceKey BreathingBtnShare{"breathingBtnShare"};

// SDK, ads and analytics.
inline const PrefKey<int> ADSwitch{"ADSwitch", 1};
inline const PresenceKey InitOpenAds{"InitOpenAds"};
inline const PrefKey<int> Funnel{"Funnel", 1};
inline const PrefKey<int> Paralle{"Paralle", 1};
inline const PrefKey<int> DiamondProgress{"DiamondProgress", -1};
inline const PresenceKey AdUser{"ad_user"};
inline const PresenceKey UserChange{"user_change"};

// Families. kind is the prize's enumeration name (iPhone, LV, Switch, Dyson).
PrefKey<int> DebrisType(std::string_view kind, int id);
PrefKey<int> DebrisTypeTimer(std::string_view kind);
PrefKey<float> RiskAversionDebrisType(std::string_view kind);
PrefKey<int> DailyCount(std::string_view adPositionName);
// -1 = no ad shown yet, so the first chance passes the count rule.
PrefKey<int> AdFilterCount(std::string_view filterName);
PrefKey<int> AdFilterFirst(std::string_view filterName);
// Milliseconds since 1970-01-01 UTC of the last shown ad, as decimal text.
PrefKey<std::string> AdFilterTime(std::string_view filterName);

// One registry row, for tools and the consistency test.
struct Entry {
    std::string name;
    std::string type;  // "int", "float", "string" or "presence"
};
// Every fixed key above (families excluded), in declaration order.
const std::vector<Entry>& All();

}  // namespace PrefKeys

// Typed access through the registry.
template <class T>
T Get(const PrefStore& store, const PrefKey<T>& key, const std::type_identity_t<T>& def) {
    if constexpr (std::is_same_v<T, int>) {
        return store.GetInt(key.name, def);
    } else if constexpr (std::is_same_v<T, float>) {
        return store.GetFloat(key.name, def);
    } else {
        static_assert(std::is_same_v<T, std::string>, "preference values are int, float or string");
        return store.GetString(key.name, def);
    }
}

template <class T>
T Get(const PrefStore& store, const PrefKey<T>& key) {
    return Get(store, key, key.def);
}

template <class T>
void Set(PrefStore& store, const PrefKey<T>& key, const std::type_identity_t<T>& value) {
    if constexpr (std::is_same_v<T, int>) {
        store.SetInt(key.name, value);
    } else if constexpr (std::is_same_v<T, float>) {
        store.SetFloat(key.name, value);
    } else {
        static_assert(std::is_same_v<T, std::string>, "preference values are int, float or string");
        store.SetString(key.name, value);
    }
}

template <class T>
bool Has(const PrefStore& store, const PrefKey<T>& key) {
    return store.HasKey(key.name);
}

inline bool Has(const PrefStore& store, const PresenceKey& key) {
    return store.HasKey(key.name);
}

// Adds one to a counter; a counter at the int maximum stays there rather than wrapping.
inline void CountUp(PrefStore& store, const PrefKey<int>& key) {
    const int value = Get(store, key);
    if (value < std::numeric_limits<int>::max()) Set(store, key, value + 1);
}

// Marks a presence key (the game writes 1).
inline void Mark(PrefStore& store, const PresenceKey& key) {
    store.SetInt(key.name, 1);
}

template <class T>
void Delete(PrefStore& store, const PrefKey<T>& key) {
    store.DeleteKey(key.name);
}
