#pragma once

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace cashout {

// The e-mail pop-up, the confirmation pop-up and the record screen.
engine::Node* BuildRewardsPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildOrderDetailsPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildRecordPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace cashout
