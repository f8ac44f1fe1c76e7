/*
 * Pairs seven panel names with their builders and registers each pair as a factory that needs only
 * the parent node, so nothing is built until a factory is called.
 */
#include "rewards/RewardsSetup.h"

#include "engine/gfx/Assets.h"
#include "rewards/ExplainPanel.h"
#include "rewards/RewardsLook.h"

namespace rewards {

void InstallRewards(engine::Assets& assets) {
    using Builder = engine::Node* (*)(engine::Node&, engine::Assets&);
    const std::pair<const char*, Builder> panels[] = {{"GetUsdPanel", BuildGetUsdPanel},
                                                      {"GetAmazonPanel", BuildGetAmazonPanel},
                                                      {"GetDebrisPanel", BuildGetDebrisPanel},
                                                      {"GetAllPanel", BuildGetAllPanel},
                                                      {"CashExplainPanel", BuildCashExplainPanel},
                                                      {"DebrisExplainPanel", BuildDebrisExplainPanel},
                                                      {"AwardExplainPanel", BuildAwardExplainPanel}};
    // The factories keep a reference to assets, which must therefore live as long as they can be
    // called; build is copied because the table ends with this function.
    for (const auto& [name, build] : panels)
        assets.RegisterPanel(name, [&assets, build](engine::Node& parent) { return build(parent, assets); });
}

}  // namespace rewards
