#pragma once

namespace engine {
class Assets;
}

namespace rewards {

// Registers the screens of this module under their kind names. Call before the
// placeholders are registered, so these builders are the ones used.
void InstallRewards(engine::Assets& assets);

}  // namespace rewards
