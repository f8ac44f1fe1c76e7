#pragma once

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace devpanel {

class AddDebrisTool;
class TestPanel;

// What the builder made: the root (the hub's developer object), the two components on it,
// the scrolled sheet and the corner button that opens and closes the sheet.
struct TestPanelParts {
    engine::Node* root = nullptr;
    TestPanel* panel = nullptr;
    AddDebrisTool* debris = nullptr;
    engine::Node* sheet = nullptr;
    engine::Node* devBtn = nullptr;
};

// Builds the panel under parent with every control named after its field; nothing is bound.
TestPanelParts BuildTestPanel(engine::Node& parent, engine::Assets& assets);

}  // namespace devpanel
