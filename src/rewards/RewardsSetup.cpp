#include "rewards/RewardsSetup.h"

#include "engine/gfx/Assets.h"

namespace rewards {

void InstallRewards(engine::Assets&) {}

}  // namespace rewards
