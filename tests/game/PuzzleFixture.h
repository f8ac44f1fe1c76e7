/*
 * Builds the scene in the constructor, publishes the global instances and registers the panels in
 * SetUp, and withdraws the instances in TearDown. A test first sets any port flags, then calls
 * StartAt, which puts a board on screen. After that the gesture helpers turn cell numbers into the
 * world positions of the blocks, send pointer events there and run a frame after each one. Results
 * are read from the hub, the recorded ports or Stroke.
 */
#pragma once
// A whole puzzle scene as the composition root wires it, with recording stand-ins for the
// other modules, driven through the engine's real frame loop and pointer events.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/FakeSdkSource.h"
#include "config/PreferenceManager.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Assets.h"
#include "foundation/MemoryPrefStore.h"
#include "game/BlockInfo.h"
#include "game/GameManager.h"
#include "game/GamePorts.h"
#include "game/PuzzleSetup.h"
#include "game/ReadJsonDataManager.h"
#include "settlement/NoRewardSettlementPanel.h"
#include "ui/PlaceholderPanel.h"
#include "ui/QUIManager.h"

namespace puzzletest {

// moneyMode and keyDue are answers a test chooses, so keyDue has to be set before the board is
// built; the other fields record what the game did.
struct RecordingPorts : game::DefaultPorts {
    bool moneyMode = false;
    bool keyDue = false;
    int vibrations = 0;
    std::vector<std::string> sounds;
    int connectionCubes = 0;
    int keysCollected = 0;
    // State at the moment a key was collected.
    bool isStartAtKey = true;
    // Means something only once keysCollected is above zero; until then it just holds its default.
    bool settlementOpenAtKey = false;

    bool NetGainSwitch() const override { return moneyMode; }
    bool GenerateKey(int) override { return keyDue; }
    void Vibrate(int) override { ++vibrations; }
    void PlaySFX(std::string_view name) override { sounds.emplace_back(name); }
    void ConnectionCube(int) override { ++connectionCubes; }
    void AddKey(float, float) override {
        ++keysCollected;
        isStartAtKey = game::GameManager::Instance->isStart;
        settlementOpenAtKey = ui::QUIManager::Instance->IsVisible(ui::QUITYPE::NoRewardSettlementPanel);
    }

    // One object fills all eight slots, so every port call lands in the same record. The hub is
    // given pointers to it, so it must outlive the hub.
    game::GamePorts Ports() { return {this, this, this, this, this, this, this, this}; }
};

class PuzzleFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Members are built in the order they are declared below, not in the order of this list, so
    // anything passed to a later member must be declared before it. The fixed seed 7 makes random
    // draws repeat from run to run.
    PuzzleFixture()
        : files_(std::filesystem::path(BP_SOURCE_DIR) / "tests/game/fixtures",
                 std::filesystem::temp_directory_path()),
          reader_(files_),
          random_(7),
          assets_(BP_DATA_DIR),
          uiRoot_(MakeUiRoot(world_)),
          ui_(uiRoot_, [this](std::string_view name,
                              engine::Node& parent) { return assets_.BuildPanel(name, parent); }),
          hub_({world_, prefs_, ui_, reader_, random_}, ports_.Ports()) {}

    void SetUp() override {
        game::GameManager::Instance = &hub_;
        ui::QUIManager::Instance = &ui_;
        config::ABSwitch::Instance = &abSwitch_;
        game::InstallPuzzle(assets_, hub_);
        // The real screen that leads on without money; the money screens stay stand-ins.
        assets_.RegisterPanel("NoRewardSettlementPanel", [this](engine::Node& parent) {
            return settlement::BuildNoRewardSettlementPanel(parent, assets_);
        });
        ui::RegisterPlaceholderPanels(assets_);
    }

    void TearDown() override {
        // The instances point at members of this fixture, which are about to be destroyed;
        // clearing them keeps the next test from reaching a dead scene.
        game::GameManager::Instance = nullptr;
        ui::QUIManager::Instance = nullptr;
        config::ABSwitch::Instance = nullptr;
    }

    // Starts the run on a level and lets the board slide in.
    void StartAt(int level) {
        // The hub learns the level only through this preference, so it is written before Awake and
        // Start.
        prefs_.SetInt("LevelIndex", level);
        hub_.Awake();
        hub_.Start();
        Run(0.5f);
    }

    // Whole frames: a float sum of 1/60 overshoots (1 s would run 61 frames).
    void Run(float seconds) {
        // Rounds to the nearest frame: 0.5 s runs 30 frames, and anything under half a frame runs
        // none.
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world_.Frame(kFrame);
    }

    // Searches the blocks on the board, including the start block, which hub_.blocks leaves out;
    // pooled blocks are not found. Info and Centre dereference the result at once, so ask them
    // only for cells on the board.
    engine::Node* Block(int cell) const {
        for (size_t i = 0; i < hub_.blockParent->ChildCount(); ++i) {
            engine::Node* b = hub_.blockParent->Child(i);
            if (b->GetComponent<game::BlockInfo>()->blockId == cell) return b;
        }
        ADD_FAILURE() << "no block at cell " << cell;
        return nullptr;
    }
    game::BlockInfo& Info(int cell) const { return *Block(cell)->GetComponent<game::BlockInfo>(); }
    engine::Vec2 Centre(int cell) const { return Block(cell)->WorldPosition(); }

    void Down(int cell) {
        // Remembered because Up takes no cell: the finger lifts wherever the last Down or MoveTo
        // left it.
        last_ = Centre(cell);
        world_.Events().PointerDown(0, engine::PointerKind::Touch, last_);
        world_.Frame(kFrame);
    }
    void MoveTo(int cell) {
        last_ = Centre(cell);
        world_.Events().PointerMove(0, last_);
        world_.Frame(kFrame);
    }
    void Up() {
        world_.Events().PointerUp(0, last_);
        world_.Frame(kFrame);
    }
    // Presses on the first cell, moves through the others and lifts the finger on the last.
    void Drag(const std::vector<int>& cells) {
        // Needs at least one cell. {0, 1, 2} presses on 0, moves to 1 and 2 and lifts there, four
        // frames in all.
        Down(cells.front());
        for (size_t i = 1; i < cells.size(); ++i) MoveTo(cells[i]);
        Up();
    }

    std::vector<int> Stroke() const {
        std::vector<int> cells;
        for (engine::Node* b : hub_.selectBlock) cells.push_back(b->GetComponent<game::BlockInfo>()->blockId);
        return cells;
    }

    engine::World world_;
    MemoryPrefStore prefs_;
    engine::Files files_;
    game::ReadJsonDataManager reader_;
    engine::Random random_;
    engine::Assets assets_;
    ui::QUIRoot uiRoot_;
    ui::QUIManager ui_;
    RecordingPorts ports_;
    game::GameManager hub_;
    FakeSdkSource sdk_;
    config::ABManager abManager_{prefs_};
    config::PreferenceManager preferences_{prefs_};
    config::ABSwitch abSwitch_{prefs_, sdk_, abManager_, preferences_};

  private:
    // Static because it runs while the fixture is still being constructed; it touches only the
    // world, which is already built.
    static engine::Node* MakeUiRoot(engine::World& world) {
        engine::Node* root = world.Root().CreateChild("UIRoot");
        ui::QUIRoot::BuildLayout(*root, {1080, 1920});
        return root;
    }
    engine::Vec2 last_;
};

}  // namespace puzzletest
