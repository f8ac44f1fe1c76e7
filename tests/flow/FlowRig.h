#pragma once
// The game's single objects wired the way the composition root does it, over one memory
// store, the packaged levels and ads configuration, and an SDK whose reward videos wait
// for the test to pay them out. Shared by the settlement, HUD and front-screen tests.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/FakeSdkSource.h"
#include "config/PreferenceManager.h"
#include "economy/CommonEvent.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "foundation/Localization.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "game/PuzzleSetup.h"
#include "game/ReadJsonDataManager.h"
#include "sdk/SdkRig.h"
#include "ui/PlaceholderPanel.h"
#include "ui/QUIManager.h"
#include "ui/QUIRoot.h"

namespace flowtest {

inline std::filesystem::path PackagedData() {
    return std::filesystem::path(BP_SOURCE_DIR) / "data";
}

class FlowRig : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // assetsDir: where pictures and fonts come from (the built data holds the rasterised art).
    explicit FlowRig(const std::filesystem::path& assetsDir = PackagedData())
        : files_(PackagedData(), sdk_.dir / "save"),
          reader_(files_),
          assets_(assetsDir),
          uiRoot_(MakeUiRoot(world_)),
          ui_(uiRoot_, [this](std::string_view name,
                              engine::Node& parent) { return assets_.BuildPanel(name, parent); }),
          hub_({world_, prefs(), ui_, reader_, random_}),
          localization_(prefs(), files_, "en") {}

    void SetUp() override {
        sdk_.UseShippedConfig();
        sdk_.ads.InitOpenAds();
        sdk_.ads.Init();
        game::GameManager::Instance = &hub_;
        ui::QUIManager::Instance = &ui_;
        config::ABSwitch::Instance = &abSwitch_;
        economy::Data::Instance = &data_;
        Localization::Instance = &localization_;
        economy::CommonEvent::Events = &events_;
        economy::KeyManager::Instance = &keys_;
        data_.Start();
        ui::RegisterPlaceholderPanels(assets_);
        InstallPanels();
        game::InstallPuzzle(assets_, hub_);
        hub_.BindPorts(ports_.Ports());
    }

    void TearDown() override {
        economy::KeyManager::Instance = nullptr;
        economy::CommonEvent::Events = nullptr;
        Localization::Instance = nullptr;
        economy::Data::Instance = nullptr;
        config::ABSwitch::Instance = nullptr;
        ui::QUIManager::Instance = nullptr;
        game::GameManager::Instance = nullptr;
    }

    // The screens under test register their builders here (before the puzzle's own).
    virtual void InstallPanels() {}

    PrefStore& prefs() { return sdk_.store; }

    // Starts the run on a level (the game panel and the HUD open, the board slides in).
    void StartAt(int level) {
        Set(prefs(), PrefKeys::LevelIndex, level);
        hub_.Awake();
        hub_.Start();
        Run(0.5f);
    }

    // Whole frames: a float sum of 1/60 overshoots (1 s would run 61 frames).
    void Run(float seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world_.Frame(kFrame);
    }

    std::string Money() { return Get(prefs(), PrefKeys::MoneyCount); }
    int IntoSettlement() { return Get(prefs(), PrefKeys::IntoSettlement); }

    // The hub asks the game's own switch store whether money mode is on.
    struct SwitchPorts : game::DefaultPorts {
        explicit SwitchPorts(config::ABSwitch& s) : switches(&s) {}
        config::ABSwitch* switches;
        bool NetGainSwitch() const override { return switches->NetGainSwitch(); }
        game::GamePorts Ports() { return {this, this, this, this, this, this, this, this}; }
    };

    sdk::testing::LayerRig sdk_;
    FakeSdkSource configSdk_;
    config::ABManager abManager_{sdk_.store};
    config::PreferenceManager preferences_{sdk_.store};
    config::ABSwitch abSwitch_{sdk_.store, configSdk_, abManager_, preferences_};
    engine::World world_;
    engine::Files files_;
    game::ReadJsonDataManager reader_;
    engine::Random random_{99};
    engine::Assets assets_;
    ui::QUIRoot uiRoot_;
    ui::QUIManager ui_;
    game::GameManager hub_;
    economy::Data data_{sdk_.store,
                        random_,
                        abManager_,
                        preferences_,
                        abSwitch_,
                        [this] { return hub_.levelIndex; },
                        economy::LoadEconomyLimits(PackagedData() / economy::kEconomyConfigFile)};
    Localization localization_;
    economy::CommonEvent events_;
    economy::KeyManager keys_{sdk_.store, events_};
    SwitchPorts ports_{abSwitch_};

  private:
    static engine::Node* MakeUiRoot(engine::World& world) {
        engine::Node* root = world.Root().CreateChild("UIRoot");
        ui::QUIRoot::BuildLayout(*root, {1080, 1920});
        return root;
    }
};

}  // namespace flowtest
