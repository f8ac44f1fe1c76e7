/*
 * Binds three panel names to the functions that build them. Nothing is built here, since each
 * builder runs only when its lambda is called, and the lambdas hold the asset store by reference,
 * so it must outlive them.
 */
#include "settlement/SettlementSetup.h"

#include "engine/gfx/Assets.h"
#include "settlement/BoxPanel.h"
#include "settlement/NoRewardSettlementPanel.h"
#include "settlement/SettlementPanel.h"

namespace settlement {

void InstallSettlement(engine::Assets& assets) {
    assets.RegisterPanel("SettlementPanel",
                         [&assets](engine::Node& parent) { return BuildSettlementPanel(parent, assets); });
    assets.RegisterPanel("NoRewardSettlementPanel", [&assets](engine::Node& parent) {
        return BuildNoRewardSettlementPanel(parent, assets);
    });
    assets.RegisterPanel("BoxPanel",
                         [&assets](engine::Node& parent) { return BuildBoxPanel(parent, assets); });
}

}  // namespace settlement
