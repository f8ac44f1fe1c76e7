/*
 * Registers the builders of the collection grid and of the single-prize screen under the names
 * their root nodes carry. Both lambdas keep a reference to assets, which must outlive them.
 */
#include "cashout/CollectionSetup.h"

#include "cashout/CollectionPanel.h"
#include "cashout/DebrisDetailsPanel.h"
#include "engine/gfx/Assets.h"

namespace cashout {

void InstallCollection(engine::Assets& assets) {
    assets.RegisterPanel("CollectionPanel",
                         [&assets](engine::Node& parent) { return BuildCollectionPanel(parent, assets); });
    assets.RegisterPanel("DebrisDetailsPanel",
                         [&assets](engine::Node& parent) { return BuildDebrisDetailsPanel(parent, assets); });
}

}  // namespace cashout
