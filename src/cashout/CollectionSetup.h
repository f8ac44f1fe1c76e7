#pragma once

namespace engine {
class Assets;
}

namespace cashout {

// Registers the collection screens ("CollectionPanel", "DebrisDetailsPanel").
void InstallCollection(engine::Assets& assets);

}  // namespace cashout
