#pragma once

class PrefStore;

// Crediting a dollar payout, the one way every screen pays dollars: the balance grows in
// the preference store first, then the analytics hear of it, then a screen may animate the
// counter.
namespace game {

// Adds amount to "MoneyCount" (see config::CreditDollars) and returns the balance
// afterwards: unchanged when the credit was refused (logged), so reports tell the real one.
double CreditDollars(PrefStore& prefs, double amount);

// "get_dollar" with the progress thresholds and the dollar funnel steps.
void ReportDollarCredit(double balance, int levelIndex);

}  // namespace game
