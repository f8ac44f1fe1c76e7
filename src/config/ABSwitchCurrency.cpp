/*
 * Picks the currency for a state code and stores its symbol, rate, decimals and order, which the
 * getters read back. Control runs from DecideState to Decide, which settles StateID and whether to
 * apply it, then to ApplyCurrency, which copies the table row into the store and reports the
 * result to the SDK. GainState guards this: 0 lets the currency be applied, and applying it sets
 * 1.
 */
#include <array>
#include <string>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/DollarBalance.h"
#include "config/PreferenceManager.h"
#include "config/SdkSource.h"
#include "engine/Log.h"
#include "foundation/PrefKeys.h"

namespace config {
namespace {

struct CurrencyRow {
    std::string_view stateId;
    std::string_view symbol;
    int exchangeRate;
    int digitOffset;  // added to "Digit" for the decimals shown
    int order;
};

constexpr std::array<CurrencyRow, 6> kCurrencies = {{
    {"US", "$", 1, 0, 0},
    {"BR", "R$", 6, 0, 1},
    {"ID", "Rp", 14000, -3, 2},
    {"MY", "RM", 4, 0, 3},
    {"TH", "฿", 30, -1, 4},
    {"VN", "₫", 23000, -3, 5},
}};

const CurrencyRow* FindCurrency(std::string_view stateId) {
    for (const CurrencyRow& row : kCurrencies) {
        if (row.stateId == stateId) return &row;
    }
    return nullptr;
}

}  // namespace

std::string ABSwitch::CurrencySymbol() {
    currencySymbol = Get(store_, PrefKeys::CurrencySymbol);
    return currencySymbol;
}

void ABSwitch::SetCurrencySymbol(std::string_view value) {
    currencySymbol = value;
    Set(store_, PrefKeys::CurrencySymbol, currencySymbol);
}

int ABSwitch::ExchangeRate() {
    exchangeRate = Get(store_, PrefKeys::ExchangeRate);
    return exchangeRate;
}

void ABSwitch::SetExchangeRate(int value) {
    exchangeRate = value;
    Set(store_, PrefKeys::ExchangeRate, value);
}

int ABSwitch::KeepDigit() {
    keepDigit = Get(store_, PrefKeys::KeepDigit);
    return keepDigit;
}

void ABSwitch::SetKeepDigit(int value) {
    keepDigit = value;
    Set(store_, PrefKeys::KeepDigit, value);
}

std::string ABSwitch::RetainString() {
    // The field is passed as the fallback, so with no stored key the last format set or read is
    // returned.
    retainString = Get(store_, PrefKeys::RetainString, retainString);
    return retainString;
}

void ABSwitch::SetRetainString(std::string_view value) {
    retainString = value;
    Set(store_, PrefKeys::RetainString, retainString);
}

int ABSwitch::Order() {
    order = Get(store_, PrefKeys::Order);
    return order;
}

void ABSwitch::SetOrder(int value) {
    order = value;
    Set(store_, PrefKeys::Order, value);
}

double ABSwitch::MoneyCount() {
    return ReadDollarBalance(store_) * ExchangeRate();
}

float ABSwitch::BangScreen() {
    return static_cast<float>(sdk_.GetNotchScreen()) * 0.5f;
}

std::string ABSwitch::DefaultKeepString(int digit) {
    defaultKeepString.clear();
    // A zero or negative count gives an empty string; the check also keeps a negative number from
    // becoming a huge size_t.
    if (digit > 0) defaultKeepString.append(static_cast<size_t>(digit), '#');
    return defaultKeepString;
}

void ABSwitch::DecideState() {
    Decide(false, {});
}

void ABSwitch::DecideState(std::string_view _State) {
    Decide(true, _State);
}

void ABSwitch::Decide(bool forced, std::string_view state) {
    if (forced) {
        // Clearing the mark makes the check below apply the currency again, even after an earlier
        // run.
        Set(store_, PrefKeys::GainState, 0);
        Set(store_, PrefKeys::StateID, std::string(state));
    } else if (abManager_.GetABState(ABLabel::MultiCurrency) == 1.0f) {
        const std::string country = sdk_.GetNetCountryCode();
        engine::Log::Info("货币:" + country);
        // A country outside the table leaves the stored StateID as it was.
        if (FindCurrency(country)) Set(store_, PrefKeys::StateID, country);
    }
    if (Get(store_, PrefKeys::GainState) == 0) ApplyCurrency();
    // Runs even when the currency was already applied, since Order() comes from the store.
    if (applyMoneyMaterials) applyMoneyMaterials(Order());
}

void ABSwitch::ApplyCurrency() {
    const std::string stateId = Get(store_, PrefKeys::StateID);
    if (const CurrencyRow* row = FindCurrency(stateId)) {
        SetCurrencySymbol(row->symbol);
        SetExchangeRate(row->exchangeRate);
        // With a Digit of 3, TH keeps 2 decimals and its format becomes "0.##"; ID and VN keep 0
        // and get "0." with no # after it.
        SetKeepDigit(preferenceManager_.GetDigit() + row->digitOffset);
        SetRetainString("0." + DefaultKeepString(KeepDigit()));
        SetOrder(row->order);
    } else {
        engine::Log::Warning("货币: unknown StateID " + stateId + ", currency unchanged");
    }
    sdk_.SetAppCurrency(CurrencySymbol(), static_cast<float>(ExchangeRate()), KeepDigit());
    // Set for an unknown StateID too, so the lookup is not repeated until the mark is cleared.
    Set(store_, PrefKeys::GainState, 1);
}

}  // namespace config
