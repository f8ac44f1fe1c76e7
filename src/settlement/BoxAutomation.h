#pragma once

namespace engine {
class ScriptDriver;
}

namespace settlement {

// The dump section "boxes" while the treasure-box screen is open: the visit's records
// ({money, amazon, slots: [kind, kind, kind], debris: [[kind, id], ...]}), the revealed
// record's index, the boxes opened in order and their count.
void RegisterBoxAutomation(engine::ScriptDriver& driver);

}  // namespace settlement
