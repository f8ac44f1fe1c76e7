// The numeric rows of the developer panel: box and no-thanks intervals, the A/B entries of
// the dollar formula, the balances and the level jump. Every typed number is checked first.
#include <cmath>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/PreferenceManager.h"
#include "config/SdkSource.h"
#include "devpanel/DevTexts.h"
#include "devpanel/TestPanel.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"

namespace devpanel {

namespace {

// This prefix is written into the field in front of the number, so the text handed to
// BoxIntervaAdjust can still carry it, or consist of nothing else.
constexpr std::string_view kBoxIntervalPrefix = "宝箱间隔:";
constexpr std::string_view kNthxPrefix = "Nthx间隔:";

// The typed text is only the label's own prefix (or nothing): no value was typed.
bool NothingTyped(std::string_view text, std::string_view prefix) {
    // Only the local view is shortened; the caller still passes its full text on to Check. With
    // the box prefix, "宝箱间隔:" leaves nothing and gives true, while "宝箱间隔:12" leaves "12" and gives
    // false.
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    return text.empty();
}

}  // namespace

// ---- intervals

void TestPanel::BoxInterval() {
    // The switch is stored before the row is redrawn. A nonzero key makes the field show the
    // locally stored interval, and zero makes it show the remote number.
    const int key = Step(Get(Prefs(), PrefKeys::BoxIntervalSwitch), 0, 1);
    Set(Prefs(), PrefKeys::BoxIntervalSwitch, key);
    SetLabel(boxIntervalAB, std::string("宝箱间隔AB:") + Link(key != 0));
    const int shown = key != 0 ? Get(Prefs(), PrefKeys::BoxIntervalIndex)
                               : services_->remote.GetAbInt("bonus_interval_level", 3);
    SetField(boxIntervalIndex, std::string(kBoxIntervalPrefix) + NumberText::Format(shown));
}

void TestPanel::BoxIntervaAdjust(const std::string& text) {
    // Typing counts only while the switch is exactly 1. Otherwise the remote number is written
    // back over whatever was typed and nothing is stored.
    if (Get(Prefs(), PrefKeys::BoxIntervalSwitch) != 1) {
        SetField(boxIntervalIndex,
                 std::string(kBoxIntervalPrefix) +
                     NumberText::Format(services_->remote.GetAbInt("bonus_interval_level", 3)));
        return;
    }
    // A bare prefix must not reach Check, as there is no number in it; the stored interval stays
    // as it was.
    if (NothingTyped(text, kBoxIntervalPrefix)) return;
    double value = 0;
    if (!Check(text, rules::kBoxInterval, value)) return;
    // The interval is kept as a whole number, so an accepted 4.7 would be stored as 4. The field
    // is therefore refilled from the preference and not from the typed text.
    Set(Prefs(), PrefKeys::BoxIntervalIndex, static_cast<int>(value));
    SetField(boxIntervalIndex,
             std::string(kBoxIntervalPrefix) + NumberText::Format(Get(Prefs(), PrefKeys::BoxIntervalIndex)));
}

void TestPanel::NthxInterval() {
    const int key = Step(Get(Prefs(), PrefKeys::NoThankIntervalSwitch), 0, 1);
    Set(Prefs(), PrefKeys::NoThankIntervalSwitch, key);
    SetLabel(nthxAB, std::string("Nthx间隔AB:") + Link(key != 0));
    // Each branch formats its own value, because the local interval is stored as a float while the
    // remote one is read through GetAbInt; a plain numeric conditional would first convert both to
    // one type.
    const std::string shown = key != 0 ? NumberText::Format(Get(Prefs(), PrefKeys::NoThankIntervalValue))
                                       : NumberText::Format(services_->remote.GetAbInt("nthx_s", 1));
    SetField(nthxIntervalIndex, std::string(kNthxPrefix) + shown);
}

void TestPanel::NthxIntervaAdjust(const std::string& text) {
    // Works by the same steps as BoxIntervaAdjust: with the switch off, the remote value replaces
    // the typed text.
    if (Get(Prefs(), PrefKeys::NoThankIntervalSwitch) != 1) {
        SetField(nthxIntervalIndex,
                 std::string(kNthxPrefix) + NumberText::Format(services_->remote.GetAbInt("nthx_s", 1)));
        return;
    }
    if (NothingTyped(text, kNthxPrefix)) return;
    double value = 0;
    if (!Check(text, rules::kNoThanksSeconds, value)) return;
    // Unlike the box interval, the fraction is kept, so an accepted 1.5 is stored as 1.5.
    Set(Prefs(), PrefKeys::NoThankIntervalValue, static_cast<float>(value));
    SetField(nthxIntervalIndex,
             std::string(kNthxPrefix) + NumberText::Format(Get(Prefs(), PrefKeys::NoThankIntervalValue)));
}

// ---- A/B entries

void TestPanel::EntryToggle(std::string_view entry, engine::Node* button, std::string_view prefix,
                            engine::Node* field) {
    // The flag is flipped first, because the label and the field below both read the entry again
    // and have to show the new mode.
    AB().SetABSwitch(entry, !AB().GetABSwitch(entry));
    // The flag on means the entry follows its provider.
    SetLabel(button, std::string(prefix) + Link(!AB().GetABSwitch(entry)));
    SetField(field, NumberText::Format(AB().GetABState(entry)));
}

void TestPanel::EntryInput(std::string_view entry, const std::string& text, const NumberRule& rule,
                           engine::Node* field) {
    // Typed text is used only while the flag is off. With the flag on it is ignored, and the field
    // is overwritten with the entry's current state. A number that fails Check leaves before the
    // local value is touched.
    if (!AB().GetABSwitch(entry)) {
        double value = 0;
        if (!Check(text, rule, value)) return;
        AB().SetABLocal(entry, static_cast<float>(value));
    }
    SetField(field, NumberText::Format(AB().GetABState(entry)));
}

void TestPanel::DiamondAB() {
    // This entry has its own toggle instead of EntryToggle, because a change of the minimum payout
    // also has to reach the currency decimals and the rating row.
    AB().SetABSwitch(config::ABLabel::GuidanceScore, !AB().GetABSwitch(config::ABLabel::GuidanceScore));
    ShowDiamondFlag();
    ShowDiamond();
    // The flag is the rating prompt's local state too.
    ShowRatingRow();
}

void TestPanel::ShowDiamondFlag() {
    SetLabel(lowestAB,
             std::string("钻石最低产出数量AB:") + Link(!AB().GetABSwitch(config::ABLabel::GuidanceScore)));
}

void TestPanel::DiamondFiled(const std::string& text) {
    if (!AB().GetABSwitch(config::ABLabel::GuidanceScore)) {
        double value = 0;
        if (!Check(text, rules::kMinimumPayout, value)) return;
        AB().SetABLocal(config::ABLabel::GuidanceScore, static_cast<float>(value));
        // ShowDiamond builds its format from the digit count before it sets that count itself. The
        // typed minimum must be applied here first, or the field would be formatted with the
        // previous number of decimals.
        services_->preferenceManager.SetDigit(value);
    }
    ShowDiamond();
}

// The minimum payout also decides the decimals of every currency, so the currency in
// force is applied again with them.
void TestPanel::ShowDiamond() {
    config::PreferenceManager& digits = services_->preferenceManager;
    const double minimum = AB().GetABState(config::ABLabel::GuidanceScore);
    std::string format = "F";
    format += std::to_string(digits.GetDigit());
    // The typed minimum is handed over as a float, and 0.01 as a float is about 0.0099999998.
    // Adding 1e-8 lifts it just above 0.01, so it still reads 0.01 if further digits are cut off.
    SetField(lowestFiled, NumberText::Format(minimum + 1e-8, format));
    digits.SetDigit(minimum);
    services_->switches.DecideState(Get(Prefs(), PrefKeys::StateID));
}

void TestPanel::BaseAB() {
    EntryToggle(config::ABLabel::FloatingBase, baseAB, "钻石上限次数基数AB:", baseFiled);
}

void TestPanel::BaseFiled(const std::string& text) {
    EntryInput(config::ABLabel::FloatingBase, text, rules::kDivisor, baseFiled);
}

void TestPanel::FloatAB() {
    EntryToggle(config::ABLabel::FloatingTimer, floatAB, "钻石产出浮动次数AB:", floatFiled);
}

void TestPanel::FloatFiled(const std::string& text) {
    EntryInput(config::ABLabel::FloatingTimer, text, rules::kDivisor, floatFiled);
}

void TestPanel::LeastAB() {
    EntryToggle(config::ABLabel::LeastTimer, leastAB, "最后一波产出次数AB:", leastFiled);
}

void TestPanel::LeastFiled(const std::string& text) {
    EntryInput(config::ABLabel::LeastTimer, text, rules::kLastWave, leastFiled);
}

// ---- balances and levels

void TestPanel::ChangeMoney(const std::string& text) {
    double value = 0;
    // Empty text skips Check and keeps the balance, yet the hub's text is still refreshed below.
    // The amount is stored as formatted text, not as a number.
    if (!text.empty() && Check(text, rules::kDollars, value))
        Set(Prefs(), PrefKeys::MoneyCount, NumberText::Format(value));
    RefreshMoneyText();
}

void TestPanel::RefreshMoneyText() {
    // Either the node or its Text component may be absent; the stored balance is then unaffected
    // and only the display is skipped.
    if (engine::Node* text = services_->hub.moneyText) {
        config::ABSwitch& switches = services_->switches;
        if (auto* label = text->GetComponent<engine::Text>())
            label->SetText(switches.CurrencySymbol() +
                           NumberText::Format(switches.MoneyCount(), switches.RetainString()));
    }
}

void TestPanel::ChangeAmazon(const std::string& text) {
    double value = 0;
    // The points are stored as a float, while the hub's text below casts them to int: 12.5 would
    // be kept as 12.5 and shown as 12.
    if (!text.empty() && Check(text, rules::kAmazonPoints, value))
        Set(Prefs(), PrefKeys::AmazonCount, static_cast<float>(value));
    if (engine::Node* amazon = services_->hub.amazonText)
        if (auto* label = amazon->GetComponent<engine::Text>())
            label->SetText(NumberText::Format(static_cast<int>(Get(Prefs(), PrefKeys::AmazonCount))));
}

void TestPanel::JumpLevel(const std::string& text) {
    double value = 0;
    if (text.empty() || !Check(text, rules::kLevel, value)) return;
    game::GameManager& hub = services_->hub;
    // The index is set one below the typed level because the hub's NextLevel is called right
    // after. Typing 12 puts 11 into both the hub and the preference before that call.
    hub.levelIndex = static_cast<int>(value) - 1;
    Set(Prefs(), PrefKeys::LevelIndex, hub.levelIndex);
    hub.NextLevel();
}

void TestPanel::NextLevel() {
    services_->hub.NextLevel();
}

void TestPanel::ShowFields() {
    // The balance needs no formatting here, since ChangeMoney already stores it as text.
    SetField(moneyField, Get(Prefs(), PrefKeys::MoneyCount));
    SetField(amazonField, NumberText::Format(Get(Prefs(), PrefKeys::AmazonCount)));
    SetField(jumpLevelField, NumberText::Format(services_->hub.levelIndex));
}

}  // namespace devpanel
