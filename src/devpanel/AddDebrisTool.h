#pragma once
#include <array>
#include <optional>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/gfx/Texture.h"

namespace config {
class ABSwitch;
}
namespace economy {
class Data;
}
namespace game {
class GameManager;
}

namespace devpanel {

// The developer fragment tool: each tap draws a fragment by the game's own schedule,
// records it as received and shows what came out.
class AddDebrisTool : public engine::Component {
  public:
    struct Services {
        economy::Data& data;
        config::ABSwitch& switches;
        game::GameManager& hub;
    };

    engine::Node* debrisImg = nullptr;
    engine::Node* debrisText = nullptr;
    engine::Node* debrisBtn = nullptr;
    engine::Node* debris10Btn = nullptr;
    // The four prizes' pictures, by fragment kind.
    std::array<engine::TexturePtr, 4> debrisSprites;

    // Binds the two buttons.
    void SetServices(const Services& services);
    void AddSingleDebris();
    void Add10Debris();

  private:
    std::optional<Services> services_;
};

}  // namespace devpanel
