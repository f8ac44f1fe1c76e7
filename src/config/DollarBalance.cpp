/*
 * Reads, credits and repairs the balance kept as text. ReadDollarBalance is lenient and accepts a
 * finite number even below 0 or past the limit, while CreditDollars and SalvageDollarBalance use
 * the stricter ParseBalance. Salvage belongs first: until it has replaced a bad text,
 * CreditDollars refuses each credit.
 */
#include "config/DollarBalance.h"

#include <cmath>
#include <string>

#include "config/QuotedText.h"
#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"

namespace config {

namespace {

// The balance is kept as text of 15 significant digits: from ten trillion dollars on it
// no longer holds the cents, and a credit or a cash-out of a few dollars may vanish in it.
// No play reaches that; a stored balance there is damage.
constexpr double kBalanceLimit = 1e13;

// The range rule shared by crediting and salvage: 0 is accepted, kBalanceLimit itself is not. Both
// must agree, or a balance that salvage leaves in place could block later credits.
std::optional<double> ParseBalance(const std::string& text) {
    const std::optional<double> value = NumberText::ParseDouble(text);
    if (!value || !std::isfinite(*value) || *value < 0 || *value >= kBalanceLimit) return std::nullopt;
    return value;
}

// Log lines quote stored text; damaged text may be arbitrarily long.
}  // namespace

double ReadDollarBalance(const PrefStore& store) {
    const std::string text = Get(store, PrefKeys::MoneyCount);
    const std::optional<double> value = NumberText::ParseDouble(text);
    if (!value || !std::isfinite(*value)) {
        engine::Log::Error("MoneyCount: unreadable balance text " + Quoted(text) + ", counted as 0");
        return 0;
    }
    return *value;
}

std::optional<double> CreditDollars(PrefStore& store, double amount) {
    // NaN < 0 is false, so the comparison alone would let a NaN through; isfinite catches it.
    if (!std::isfinite(amount) || amount < 0) {
        engine::Log::Error("MoneyCount: refused a credit of " + NumberText::Format(amount) + " dollars");
        return std::nullopt;
    }
    const std::string stored = Get(store, PrefKeys::MoneyCount);
    const std::optional<double> balance = ParseBalance(stored);
    if (!balance) {
        engine::Log::Error("MoneyCount is unreadable (" + Quoted(stored) + "); " +
                           NumberText::Format(amount) + " dollars not credited");
        return std::nullopt;
    }
    const double credited = *balance + amount;
    // Checked before writing: 9999999999999 + 1 reaches the limit and is refused, and so is a sum
    // that overflows to infinity.
    if (credited >= kBalanceLimit) {
        engine::Log::Error(
            "MoneyCount " + Quoted(stored) + " + " + NumberText::Format(amount) +
            " dollars would reach ten trillion, where the balance loses its cents; not credited");
        return std::nullopt;
    }
    Set(store, PrefKeys::MoneyCount, NumberText::Format(credited));
    return credited;
}

void SalvageDollarBalance(PrefStore& store) {
    // Fetched with its stored type, since a balance kept as an int or float has to be told apart
    // from text.
    const std::optional<PrefStore::Value> stored = store.GetValue(PrefKeys::MoneyCount.name);
    if (!stored) return;
    std::string text;
    if (const auto* s = std::get_if<std::string>(&*stored)) {
        text = *s;
    } else {
        text = std::holds_alternative<int>(*stored) ? NumberText::Format(std::get<int>(*stored))
                                                    : NumberText::Format(std::get<float>(*stored));
        engine::Log::Warning("MoneyCount was kept as a number (" + text + "); converted to text");
    }
    PrefGroup salvage(store, PrefDurability::Money);
    if (ParseBalance(text)) {
        // Readable text is left exactly as it is; only a converted number needs writing.
        if (!std::holds_alternative<std::string>(*stored)) Set(store, PrefKeys::MoneyCount, text);
    } else {
        if (store.HasKey(PrefKeys::MoneyCountUnreadable.name)) {
            engine::Log::Error("MoneyCount is unreadable (" + Quoted(text) +
                               "); an earlier unreadable balance is already kept, this one is dropped");
        } else {
            Set(store, PrefKeys::MoneyCountUnreadable, text);
            engine::Log::Error("MoneyCount is unreadable (" + Quoted(text) +
                               "); kept as MoneyCountUnreadable, the balance restarts at 0");
        }
        // Reached whether or not the text was copied. The copy is set first, so the old text is
        // taken before it is replaced.
        Set(store, PrefKeys::MoneyCount, std::string("0"));
    }
    salvage.Commit();
}

}  // namespace config
