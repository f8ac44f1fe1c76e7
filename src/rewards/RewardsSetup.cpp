#include "rewards/RewardsSetup.h"

#include "engine/gfx/Assets.h"
#include "rewards/RewardsLook.h"

namespace rewards {

void InstallRewards(engine::Assets& assets) {
    using Builder = engine::Node* (*)(engine::Node&, engine::Assets&);
    const std::pair<const char*, Builder> popUps[] = {{"GetUsdPanel", BuildGetUsdPanel},
                                                      {"GetAmazonPanel", BuildGetAmazonPanel},
                                                      {"GetDebrisPanel", BuildGetDebrisPanel},
                                                      {"GetAllPanel", BuildGetAllPanel}};
    for (const auto& [name, build] : popUps)
        assets.RegisterPanel(name, [&assets, build](engine::Node& parent) { return build(parent, assets); });
}

}  // namespace rewards
