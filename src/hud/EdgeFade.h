#pragma once
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace ui {

// On a masked window: fades each item of a sliding strip by how far it sticks out of the
// window, so an item crossing the edge dissolves instead of showing a cut-off half. An
// item at least half outside is invisible; one wholly inside is opaque.
class EdgeFade : public engine::Component {
  public:
    engine::Node* strip = nullptr;

    // The opacity for an item of this width of which `inside` lies within the window.
    static float Opacity(float inside, float width);

    void LateUpdate() override;
};

}  // namespace ui
