#pragma once

namespace engine {
class Assets;
}

namespace settlement {

// Registers the settlement screens ("SettlementPanel", "NoRewardSettlementPanel") and the
// hand-over stand-ins. Call before the puzzle installs its plain settlement.
void InstallSettlement(engine::Assets& assets);

}  // namespace settlement
