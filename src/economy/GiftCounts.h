#pragma once
#include <string>
#include <string_view>

class PrefStore;

namespace economy {

class Data;

// The fragment counts the analytics hear of after a fragment was received: the sizes of
// the four owned lists joined by "_" in the order iPhone, LV, Switch, Dyson, or in audit
// mode the four "RiskAversionDebrisType" numbers in auditFormat.
std::string GiftCountsText(const Data& data, const PrefStore& store, bool audit,
                           std::string_view auditFormat);

}  // namespace economy
