#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/PointerHandlers.h"

namespace engine {

// Drags a content node inside this node's rectangle (the viewport), which clips it.
// After a release the content keeps moving and slows down (inertia); pulled past an
// edge it follows at half speed and springs back (elastic).
// The content is a child of the viewport (directly or through untransformed nodes).
//
// Normalized position: x 0 = left edge shown, 1 = right edge; y 1 = top shown, 0 = bottom.
class ScrollView : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    void SetContent(Node* content);
    Node* Content() const { return content_.Get(); }
    void SetDirections(bool horizontal, bool vertical);
    void SetInertia(bool on, float decelerationRate = 0.135f);
    void SetElastic(bool on) { elastic_ = on; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetOnValueChanged(std::function<void(Vec2)> callback) { onChanged_ = std::move(callback); }

    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    // Content rectangle in the viewport's space.
    Rect ContentBounds() const;
    // How far the content must move (viewport space) to sit within the edges.
    Vec2 Overshoot(const Rect& content) const;
    void MoveContent(Vec2 delta);

    NodeHandle content_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    bool elastic_ = true;
    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 frameDrag_;
    Rect lastBounds_;
    std::function<void(Vec2)> onChanged_;
};

}  // namespace engine
