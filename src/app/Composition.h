#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "engine/automation/Options.h"

namespace engine {
class SessionRecorder;
class App;
class Assets;
class Audio;
class Files;
class Random;
class ScriptDriver;
class World;
}  // namespace engine

class PrefStore;

namespace QGF {
class QUtil;
}

namespace app {
class EconomyServices;
class FlowServices;
class OrderBook;
class PlatformServices;
class ScratchDir;
class SdkServices;
}  // namespace app

namespace editor {
class LevelFolder;
}

namespace game {
class Autoplay;
class EconomyDaily;
class FoundationFeedback;
class GameManager;
class ReadJsonDataManager;
class SdkAnalytics;
}  // namespace game

namespace ui {
class QUIManager;
class QUIRoot;
}  // namespace ui

namespace app {

// The composition root: the only place that constructs services. BuildEngine makes the
// engine's single objects; BuildGame adds the game's on top of them and opens the first
// scene. Members are destroyed in reverse order, so the game goes before the engine.
class Composition {
  public:
    Composition(engine::Options options, GameOptions game);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // Builds everything and runs the window loop or the script; the process exit code.
    int Run();

  private:
    bool BuildEngine(std::string& error);
    void ReportEarlierCrashes();
    bool StartRecording(uint64_t seed, std::string& error);
    std::string SystemLanguage() const;
    void BuildGame();
    void BuildStartScreen();
    // The panel manager, the hub and the puzzle's panels, script commands and autoplay.
    void BuildPuzzle();

    engine::Options options_;
    std::unique_ptr<engine::SessionRecorder> recorder_;
    GameOptions game_;
    // Where the game keeps its state: the save directory, or the contact sheet's own fresh
    // one (declared before the services, so it is removed after they have closed it).
    std::filesystem::path stateDir_;
    std::unique_ptr<ScratchDir> sheetSave_;

    // Engine services.
    std::unique_ptr<engine::Random> random_;
    std::unique_ptr<engine::Files> files_;
    std::unique_ptr<engine::Assets> assets_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<engine::ScriptDriver> script_;  // only with --script

    // Game services.
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<QGF::QUtil> qutil_;
    std::unique_ptr<PlatformServices> platform_;
    std::unique_ptr<SdkServices> sdk_;
    std::unique_ptr<EconomyServices> economy_;
    std::unique_ptr<OrderBook> orders_;
    std::unique_ptr<game::ReadJsonDataManager> levelReader_;
    std::unique_ptr<ui::QUIRoot> uiRoot_;
    std::unique_ptr<ui::QUIManager> uiManager_;
    std::unique_ptr<game::FoundationFeedback> feedback_;
    std::unique_ptr<game::SdkAnalytics> analytics_;
    std::unique_ptr<game::EconomyDaily> daily_;
    std::unique_ptr<game::GameManager> hub_;
    std::unique_ptr<game::Autoplay> autoplay_;
    std::unique_ptr<FlowServices> flow_;
    std::unique_ptr<editor::LevelFolder> levels_;  // only with --edit
};

}  // namespace app
