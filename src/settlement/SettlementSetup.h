#pragma once

namespace engine {
class Assets;
}

namespace settlement {

// Registers the settlement screens ("SettlementPanel", "NoRewardSettlementPanel") and the
// treasure-box screen ("BoxPanel"). Call before the puzzle installs its plain settlement.
void InstallSettlement(engine::Assets& assets);

}  // namespace settlement
