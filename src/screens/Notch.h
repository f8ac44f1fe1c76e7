#pragma once

namespace engine {
class Node;
}

namespace screens {

// Moves a pop-up's top control down by half the notch height, logging the height.
void MoveBelowNotch(engine::Node* control);

}  // namespace screens
