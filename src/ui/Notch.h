#pragma once
#include <initializer_list>

namespace engine {
class Node;
}

namespace ui {

// Moves the nodes down (in world space) by h, half the display notch the SDK reports, so that
// nothing sits under the notch; logs the height.
void MoveBelowNotch(float h, std::initializer_list<engine::Node*> nodes);

}  // namespace ui
