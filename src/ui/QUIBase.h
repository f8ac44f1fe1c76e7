#pragma once
#include "engine/Component.h"
#include "ui/QUITYPE.h"

namespace ui {

// Base of every panel. The panel's builder sets the kind, layer, close behaviour and
// drawing rank; the manager calls the four operations. Overrides call the base version.
class QUIBase : public engine::Component {
  public:
    QUITYPE UIType = QUITYPE::GamePanel;
    QUILEVELTYPE UILevelType = QUILEVELTYPE::Main;
    QUIOUTTYPE UIOutType = QUIOUTTYPE::Destroy;
    // Drawing position within the layer (1-based) and rank in the visible list.
    int SiblingIndex = 1;

    // Called once, right after the panel was created.
    virtual void OnEnter();
    // The panel received the focus.
    virtual void OnResume();
    // The panel lost the focus.
    virtual void OnPause();
    // The panel was closed.
    virtual void OnExit();

    bool HandleAble() const { return _handleAble; }

  protected:
    bool _handleAble = false;
};

}  // namespace ui
