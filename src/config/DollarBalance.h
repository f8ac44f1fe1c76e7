#pragma once
#include <optional>

class PrefStore;

namespace config {

// The dollar balance stored as decimal text under "MoneyCount". Unreadable text is logged
// and counts as 0 here; the stored text is left untouched.
double ReadDollarBalance(const PrefStore& store);

// Adds amount to the balance (double addition, written back as decimal text) and gives
// the new balance. An amount that is not a finite, non-negative number, an unreadable
// balance or a sum of ten trillion dollars or more (where the text loses the cents) is
// refused with a log line: nothing is written and the result is empty.
std::optional<double> CreditDollars(PrefStore& store, double amount);

// Run once at start-up, before anything reads the balance. A balance kept as a number
// rather than text (old installs) is converted; text that is no balance (not a number from
// 0 up to, not including, ten trillion) is copied to "MoneyCountUnreadable", where the first such copy stays
// for good, and the balance restarts at "0", so that every later credit lands.
void SalvageDollarBalance(PrefStore& store);

}  // namespace config
