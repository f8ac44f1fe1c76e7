#pragma once

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace cashout {

// The cash-out screen with its buttons, and one order row, built from the art catalogue.
engine::Node* BuildCashOutPanel(engine::Node& parent, engine::Assets& assets);
engine::Node* BuildOrderRow(engine::Node& list, engine::Assets& assets);

}  // namespace cashout
