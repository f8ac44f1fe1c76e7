#pragma once
#include <string>

#include "economy/DebrisType.h"

namespace config {
class ABSwitch;
}

namespace economy {

class Data;

// One fragment handed out by the developer tool: what to show.
struct AddedDebris {
    DebrisType type = DebrisType::None;
    int id = 0;
    // "0.001" in audit mode, otherwise the prize prefix and the id ("iP-7").
    std::string label;
};

// The developer fragment tool: draws a kind and an id, records the fragment as received
// and says what to show. The panel then shows the kind's picture and fires testAct.
AddedDebris AddSingleDebris(Data& data, config::ABSwitch& abSwitch);

}  // namespace economy
