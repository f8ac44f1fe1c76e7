/*
 * Builds the names of the key families at run time and gathers the fixed keys into one table of
 * names and value types. A family function joins its prefix to the caller's word and returns a new
 * key with its default, without touching a store, so equal arguments lead to the same stored
 * value. All() fills the table on its first call and hands out that same table afterwards.
 */
#include "foundation/PrefKeys.h"

namespace PrefKeys {
namespace {

std::string Join(std::string_view prefix, std::string_view rest) {
    std::string name(prefix);
    name += rest;
    return name;
}

template <class T>
const char* TypeName() {
    // Whatever is neither int nor float is reported as "string", so a new value type needs its own
    // branch here.
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else {
        return "string";
    }
}

template <class T>
Entry Row(const PrefKey<T>& key) {
    return {key.name, TypeName<T>()};
}

Entry Row(const PresenceKey& key) {
    return {key.name, "presence"};
}

std::vector<Entry> BuildRegistry() {
    // A name can appear twice: "MoneyCount" is listed once as string and once as float, so a
    // lookup by name alone may meet either row.
    std::vector<Entry> rows = {
        Row(LevelIndex),
        Row(TipCount),
        Row(IntoSettlement),
        Row(BillBasic),
        Row(BillMult),
        Row(MoneyChange),
        Row(Reels),
        Row(TodayReels),
        Row(Today),

        Row(MoneyCount),
        Row(MoneyCountOld),
        Row(MoneyCountUnreadable),
        Row(AmazonCount),
        Row(AmazonCountUnreadable),
        Row(Ran),
        Row(DigitMoney6),
        Row(DigitMoney0),
        Row(DebrisTypeCirculation),
        Row(Digit),
        Row(StateID),
        Row(GainState),
        Row(CurrencySymbol),
        Row(ExchangeRate),
        Row(KeepDigit),
        Row(RetainString),
        Row(Order),

        Row(GuidanceScoreSwitch),
        Row(NetGainSwitch),
        Row(RiskAversionSwitch),
        Row(BoxSwitch),
        Row(BoxIntervalSwitch),
        Row(NoThankIntervalSwitch),
        Row(BoxBarInGameSwitch),
        Row(GuidanceScoreState),
        Row(NetGainState),
        Row(RiskAversionState),
        Row(BoxState),
        Row(BoxIntervalIndex),
        Row(NoThankIntervalValue),
        Row(BoxBarInGameState),
        Row(ReelFullAD),
        Row(SingleFullAD),
        Row(AbandonExtraBoxFullAD),

        Row(OrderInit),
        Row(ATest),
        Row(DecimalSwitchJ),
        Row(CashOutTimer),
        Row(OrderBooked),
        Row(LevelOrderCommon),
        Row(KeyAcountCommon),
        Row(NextKeyLevelCommon),
        Row(UpdateCashUserCommon),

        Row(BoxEnter),
        Row(NoJump),
        Row(GetTreasureBoxTimer),
        Row(IsScore),
        Row(ShowFiveStarTimer),

        Row(Sound),
        Row(Music),
        Row(Shake),
        Row(Emoji),
        Row(ScreenRotation),
        Row(Language),
        Row(Agreement),
        Row(AlreadyAgreement),
        Row(FirstLoad),
        Row(BreathingBtnShare),

        Row(ADSwitch),
        Row(InitOpenAds),
        Row(Funnel),
        Row(Paralle),
        Row(DiamondProgress),
        Row(AdUser),
        Row(UserChange),
    };
    // GuidanceScoreState gets a second row here, since AbGuidanceScore carries a copy of it as its
    // flag.
    for (const AbEntryKeys* ab :
         {&AbAmazonBase, &AbAmazonFloat, &AbFloatingBase, &AbFloatingTimer, &AbGuidanceScore, &AbLeastTimer,
          &AbMultiLanguage, &AbMultiCurrency, &AbActivateCondition}) {
        rows.push_back(Row(ab->flag));
        rows.push_back(Row(ab->local));
    }
    return rows;
}

}  // namespace

PrefKey<int> Common(std::string_view base) {
    return {Join(base, "Common"), 0};
}

// Kind "LV" with id 3 gives "DebrisTypeLV3". Nothing separates the two parts, so a kind must not
// end in a digit: "X1" with 2 and "X" with 12 would share one key.
PrefKey<int> DebrisType(std::string_view kind, int id) {
    return {Join("DebrisType", kind) + std::to_string(id), 0};
}

PrefKey<int> DebrisTypeTimer(std::string_view kind) {
    return {Join("DebrisTypeTimer", kind), 0};
}

PrefKey<float> RiskAversionDebrisType(std::string_view kind) {
    return {Join("RiskAversionDebrisType", kind), 0.0f};
}

PrefKey<int> DailyCount(std::string_view adPositionName) {
    return {Join("Daily_Count_", adPositionName), 0};
}

// CountUp on an absent key reads -1 and stores 0, so the first count is 0, not 1.
PrefKey<int> AdFilterCount(std::string_view filterName) {
    return {Join("AdFilter_Count__", filterName), -1};
}

PrefKey<int> AdFilterFirst(std::string_view filterName) {
    return {Join("AdFilter_First__", filterName), 0};
}

// Kept as text because milliseconds since 1970 do not fit an int, which ends at 2147483647.
PrefKey<std::string> AdFilterTime(std::string_view filterName) {
    return {Join("AdFilter_Time__", filterName), "0"};
}

const std::vector<Entry>& All() {
    static const std::vector<Entry> rows = BuildRegistry();
    return rows;
}

}  // namespace PrefKeys
