#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandlers.h"

namespace engine {

// Click handlers on a node. Pressing scales the node down a little and releasing brings
// it back; a click (release over the pressed button) runs the handlers in the order they
// were added. Makes its node catch pointer events.
//
//   auto* btn = node->AddComponent<engine::Button>();
//   int id = btn->AddListener([] { OpenCashOut(); });
//   btn->RemoveListener(id);
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    static constexpr float kPressedScale = 0.92f;

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    // Runs the handlers as a click would (also used by automation).
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Release();

    struct Listener {
        int id;
        std::function<void()> handler;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    bool interactable_ = true;
    bool pressed_ = false;
    Vec2 restScale_{1, 1};
};

}  // namespace engine
