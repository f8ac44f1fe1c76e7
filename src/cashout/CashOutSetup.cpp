/*
 * Connects four panel names to the functions that build their node trees. InstallCashOut only
 * registers the builders, and no panel is made until one runs. The lambdas hold assets by
 * reference, so it must outlive the registrations.
 */
#include "cashout/CashOutSetup.h"

#include "cashout/CashOutLook.h"
#include "cashout/DialogsLook.h"
#include "engine/gfx/Assets.h"

namespace cashout {

void InstallCashOut(engine::Assets& assets) {
    assets.RegisterPanel("CashOutPanel",
                         [&assets](engine::Node& parent) { return BuildCashOutPanel(parent, assets); });
    assets.RegisterPanel("RewardsPanel",
                         [&assets](engine::Node& parent) { return BuildRewardsPanel(parent, assets); });
    assets.RegisterPanel("OrderDetailsPanel",
                         [&assets](engine::Node& parent) { return BuildOrderDetailsPanel(parent, assets); });
    assets.RegisterPanel("RecordPanel",
                         [&assets](engine::Node& parent) { return BuildRecordPanel(parent, assets); });
}

}  // namespace cashout
