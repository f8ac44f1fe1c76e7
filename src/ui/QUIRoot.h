#pragma once
#include <array>

#include "engine/Node.h"
#include "ui/QUITYPE.h"

namespace ui {

class QUIBase;

// The UI root node with its camera marker and one container per layer.
class QUIRoot {
  public:
    explicit QUIRoot(engine::Node* root) : root_(root) {}

    // Creates the camera marker and the five layer containers under an empty root, sized
    // to the design resolution; the hidden layer is inactive so parked panels are not drawn.
    static void BuildLayout(engine::Node& root, engine::Vec2 designSize);

    // Finds the camera and the layer containers.
    void Init();

    void ShowUI(QUIBase* uibase);
    void ShowUI(QUIBase* ubase, int siblingIndex);
    void HideUI(QUIBase* uibase);
    engine::Node* GetUICamera() const { return _UICamera; }

    engine::Node* Root() const { return root_; }
    // The container of a layer, or the root when the layer has none.
    engine::Node* Container(QUILEVELTYPE level) const;

  private:
    engine::Node* root_;
    engine::Node* _UICamera = nullptr;
    std::array<engine::Node*, kQUILEVELTYPECount> _rootGroup{};
};

}  // namespace ui
