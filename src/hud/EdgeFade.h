#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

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

  private:
    // Where a node sits on screen, which alone decides the spans: its world matrix and
    // rectangle, compared bit for bit.
    struct Placement {
        engine::Affine matrix;
        engine::Rect rect;
        bool operator==(const Placement& other) const;
    };
    static Placement PlacementOf(const engine::Node& node);

    struct Item {
        Placement placement;
        float opacity = 1;
    };
    // The window and the items as last worked out; the strip rests most of the time.
    Placement window_{};
    std::vector<Item> items_;
    bool known_ = false;
};

}  // namespace ui
