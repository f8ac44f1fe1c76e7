// The language and currency rows of the developer panel.
#include <array>
#include <utility>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "devpanel/DevTexts.h"
#include "devpanel/TestPanel.h"
#include "engine/Log.h"
#include "foundation/Localization.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

namespace devpanel {

namespace {

using Names = std::array<std::pair<std::string_view, std::string_view>, 6>;

// In the order a tap steps through them.
constexpr Names kLanguages{{{"en", "语言状态:英语"},
                            {"pt", "语言状态:葡萄牙语"},
                            {"ms", "语言状态:马来语"},
                            {"in", "语言状态:印尼语"},
                            {"th", "语言状态:泰语"},
                            {"vi", "语言状态:越南语"}}};
// These codes are what DecideState is given and what StateID is compared with, so they must match
// the stored ids exactly. Indonesia is "ID" here but "in" among the languages.
constexpr Names kCurrencies{{{"US", "货币状态:美国"},
                             {"BR", "货币状态:巴西"},
                             {"MY", "货币状态:马来西亚"},
                             {"ID", "货币状态:印尼"},
                             {"TH", "货币状态:泰国"},
                             {"VN", "货币状态:越南"}}};

// Index of code in names, or -1.
int IndexOf(const Names& names, std::string_view code) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].first == code) return static_cast<int>(i);
    // Callers test for this before indexing; an unknown code then changes neither label nor
    // setting.
    return -1;
}

// Flips an entry's local value between 1 and 2.
void FlipLocal(config::ABManager& ab, std::string_view entry) {
    // Only an exact 1 turns into 2; 2 or any other value, such as 0, turns into 1.
    ab.SetABLocal(entry, ab.GetABLocal(entry) == 1.0f ? 2.0f : 1.0f);
}

}  // namespace

// ---- language

void TestPanel::ShowLanguage(std::string_view code) {
    const int i = IndexOf(kLanguages, code);
    if (i >= 0) SetLabel(languageSwitch, kLanguages[i].second);
}

void TestPanel::ShowLanguageEntry() {
    // The sense is the reverse of the switch rows' keys: there 1 means cut loose, here a true
    // GetABSwitch means connected, hence the negation.
    SetLabel(languageAB,
             std::string("多语言开关AB:") + Link(!AB().GetABSwitch(config::ABLabel::MultiLanguage)));
    SetLabel(languageLocal,
             "多语言开关状态:" + NumberText::Format(AB().GetABState(config::ABLabel::MultiLanguage)));
}

void TestPanel::ResetToEnglish() {
    // The language is set before its label, and the label is written directly, without reading the
    // preference back.
    services_->localization.SetLanguage("en");
    ShowLanguage("en");
}

void TestPanel::LanguageInit() {
    ShowLanguage(Get(Prefs(), PrefKeys::Language, services_->localization.CurLanguage()));
    ShowLanguageEntry();
}

void TestPanel::LanguageAdjust() {
    // Stepping is open only while the entry's value is 1; with any other value a tap puts English
    // back.
    if (AB().GetABState(config::ABLabel::MultiLanguage) != 1.0f) {
        ResetToEnglish();
    } else {
        const int i =
            IndexOf(kLanguages, Get(Prefs(), PrefKeys::Language, services_->localization.CurLanguage()));
        if (i >= 0) {
            // The remainder closes the circle: from "vi" at index 5, (5 + 1) % 6 is 0, which is
            // "en".
            const std::string_view next = kLanguages[(i + 1) % kLanguages.size()].first;
            services_->localization.SetLanguage(next);
            ShowLanguage(next);
        }
    }
    engine::Log::Info(AB().GetABSwitch(config::ABLabel::MultiLanguage) ? "True" : "False");
}

void TestPanel::LanguageAB() {
    AB().SetABSwitch(config::ABLabel::MultiLanguage);
    ShowLanguageEntry();
    // Asked again after SetABSwitch, so the new source decides; only the cut-loose side goes back
    // to English.
    if (!AB().GetABSwitch(config::ABLabel::MultiLanguage)) ResetToEnglish();
}

void TestPanel::LanguageLocal() {
    // Read once, so the same answer governs both the flip and the reset. While the entry is
    // connected, a tap only redraws the labels.
    const bool local = !AB().GetABSwitch(config::ABLabel::MultiLanguage);
    if (local) FlipLocal(AB(), config::ABLabel::MultiLanguage);
    ShowLanguageEntry();
    if (local) ResetToEnglish();
}

// ---- currency

void TestPanel::ShowCurrency(std::string_view id) {
    const int i = IndexOf(kCurrencies, id);
    if (i >= 0) SetLabel(currencySwitch, kCurrencies[i].second);
}

void TestPanel::ShowCurrencyEntry() {
    SetLabel(currencyAB,
             std::string("多货币开关AB:") + Link(!AB().GetABSwitch(config::ABLabel::MultiCurrency)));
    SetLabel(currencyLocal,
             "多货币开关状态:" + NumberText::Format(AB().GetABState(config::ABLabel::MultiCurrency)));
}

// The HUD's coin follows through the shared money materials that DecideState re-applies.
void TestPanel::ResetToDollars() {
    services_->switches.DecideState("US");
    ShowCurrency("US");
}

void TestPanel::CurrencyInit() {
    // Shows the stored state as it is and decides nothing, so starting up does not change the
    // currency.
    ShowCurrency(Get(Prefs(), PrefKeys::StateID));
    ShowCurrencyEntry();
}

void TestPanel::CurrencyAdjust() {
    // The same gate as for languages: any value but 1 returns to dollars instead of stepping on.
    if (AB().GetABState(config::ABLabel::MultiCurrency) != 1.0f) {
        ResetToDollars();
    } else {
        const int i = IndexOf(kCurrencies, Get(Prefs(), PrefKeys::StateID));
        if (i >= 0) {
            const std::string_view next = kCurrencies[(i + 1) % kCurrencies.size()].first;
            services_->switches.DecideState(next);
            ShowCurrency(next);
        }
    }
    // Stands outside the branches, since both the reset and a step can change how amounts are
    // written.
    RefreshMoneyText();
}

void TestPanel::CurrencyAB() {
    AB().SetABSwitch(config::ABLabel::MultiCurrency);
    ShowCurrencyEntry();
    // The reset has to precede the refresh, or the amounts would be written for the currency being
    // left.
    if (!AB().GetABSwitch(config::ABLabel::MultiCurrency)) ResetToDollars();
    RefreshMoneyText();
}

void TestPanel::CurrencyLocal() {
    const bool local = !AB().GetABSwitch(config::ABLabel::MultiCurrency);
    if (local) FlipLocal(AB(), config::ABLabel::MultiCurrency);
    ShowCurrencyEntry();
    // The label is redrawn first from the flipped value, then the currency falls back, whichever
    // value the flip produced.
    if (local) ResetToDollars();
    RefreshMoneyText();
}

}  // namespace devpanel
