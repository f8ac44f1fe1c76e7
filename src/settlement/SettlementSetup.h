#pragma once

namespace engine {
class Assets;
}

namespace settlement {

// Registers the settlement screens ("SettlementPanel", "NoRewardSettlementPanel"), the
// treasure-box screen ("BoxPanel") and the rating prompt's stand-in. Call before the puzzle installs its
// plain settlement.
void InstallSettlement(engine::Assets& assets);

}  // namespace settlement
