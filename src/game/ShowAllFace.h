#pragma once
#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {
class Assets;
}
namespace ui {
class EmoticonText;
}

namespace game {

// A developer view outside play: every emoticon its label knows, one after another, to see
// the whole face set at a glance.
class ShowAllFace : public engine::Component {
  public:
    // Builds the view (a dimmer, a plate with a title, the label and closeBtn), inactive.
    static engine::Node* Build(engine::Node& parent, engine::Assets& assets);

    ui::EmoticonText* label = nullptr;

  protected:
    // On the first activation: "#name" for each emoticon of the label ("#{0}").
    void Awake() override;
};

}  // namespace game
