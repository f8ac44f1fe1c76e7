/*
 * Hands out one prize fragment through Data: the kind is drawn first because the id depends on it,
 * and audit mode changes only the label here.
 */
#include "economy/AddDebris.h"

#include "config/ABSwitch.h"
#include "economy/Data.h"

namespace economy {

AddedDebris AddSingleDebris(Data& data, config::ABSwitch& abSwitch) {
    AddedDebris added;
    added.type = data.DebrisWeight();
    added.id = data.ExtractDebrisId(added.type);
    data.SetDebrisData(added.type, added.id);
    added.label =
        abSwitch.RiskAversion() ? "0.001" : std::string(DebrisPrefix(added.type)) + std::to_string(added.id);
    return added;
}

}  // namespace economy
