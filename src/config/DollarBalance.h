#pragma once

class PrefStore;

namespace config {

// The dollar balance stored as decimal text under "MoneyCount". Unreadable text is logged
// and counts as 0 here; the stored text is left untouched.
double ReadDollarBalance(const PrefStore& store);

}  // namespace config
