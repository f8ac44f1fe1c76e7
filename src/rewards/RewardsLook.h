#pragma once

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace rewards {

// The panel assets of the reward pop-ups.
engine::Node* BuildGetUsdPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildGetAmazonPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildGetDebrisPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildGetAllPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace rewards
