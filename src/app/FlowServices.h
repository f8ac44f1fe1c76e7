#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/GamePorts.h"

class AudioManager;
class Localization;
class PrefStore;

namespace config {
class ABSwitch;
}
namespace economy {
class KeyManager;
}
namespace engine {
class App;
class Assets;
class Audio;
class Files;
}  // namespace engine
namespace game {
class GameManager;
}

namespace app {

// The first-run flow on top of the puzzle: the loading and agreement screens, the title HUD,
// the settlement screens, the texts and sounds they use, and the hub's money mode, key
// placement, key flight and currency artwork.
class FlowServices : game::MoneyModeSwitch, game::KeyPlacement, game::KeyCollectedSink {
  public:
    struct Services {
        engine::App& app;
        engine::Assets& assets;
        engine::Audio& audio;
        engine::Files& files;
        PrefStore& prefs;
        game::GameManager& hub;
        config::ABSwitch& switches;
        economy::KeyManager& keys;
        std::function<std::string()> systemLanguage;  // what the platform reports
    };

    explicit FlowServices(Services services);
    ~FlowServices() override;
    FlowServices(const FlowServices&) = delete;
    FlowServices& operator=(const FlowServices&) = delete;

  private:
    bool NetGainSwitch() const override;
    bool GenerateKey(int level) override;
    void AddKey(float worldX, float worldY) override;

    Services services_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<AudioManager> audioManager_;
};

}  // namespace app
