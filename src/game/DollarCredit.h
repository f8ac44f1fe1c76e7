#pragma once

class PrefStore;

// Crediting a dollar payout, the one way every screen pays dollars: the balance grows in
// the preference store first, then the analytics hear of it, then a screen may animate the
// counter.
namespace game {

// Adds amount to "MoneyCount" (double addition, written back as decimal text) and returns
// the new balance. An unreadable stored balance is logged and left untouched (nothing is
// credited over it); the result is then the amount alone.
double CreditDollars(PrefStore& prefs, double amount);

// "get_dollar" with the progress thresholds and the dollar funnel steps.
void ReportDollarCredit(double balance, int levelIndex);

}  // namespace game
