#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "game/BoxInfo.h"
#include "game/GamePorts.h"
#include "game/GameTypes.h"
#include "game/Hooks.h"
#include "game/LevelCycle.h"
#include "level/LevelDataMsg.h"
#include "ui/QUITYPE.h"

class PrefStore;

namespace engine {
class Random;
class World;
}  // namespace engine

namespace ui {
class QUIManager;
}

namespace game {

class ReadJsonDataManager;

// The single hub of the game's state: level, layout, board and stroke lists, HUD flags and
// anchors, and the hooks through which panels that do not know each other call one another.
class GameManager {
  public:
    static GameManager* Instance;

    struct Services {
        engine::World& world;
        PrefStore& prefs;
        ui::QUIManager& ui;
        ReadJsonDataManager& reader;
        engine::Random& random;
        // Design width in pixels; the board slides this far out of sight.
        float screenWidth = 1080.0f;
    };

    GameManager(Services services, GamePorts ports = GamePorts::Defaults());

    // Binds the collaborators of other modules (all at once; the defaults until then).
    void BindPorts(GamePorts ports) { ports_ = ports; }
    const GamePorts& Ports() const { return ports_; }

    // At creation: the old-balance migration.
    void Awake();
    // First activation, once every object exists: carry-over, restore, open the entry screen.
    void Start();

    // ---- level flow
    // Starts level levelIndex for the first time after launch (after the game panel and the
    // HUD are open, so their hooks are set).
    void StarGame();
    // Leaves the won level and starts the next one.
    void NextLevel();
    // Picks this level's block colour.
    void GetBlockColor();
    void TriggerShake(bool boo);

    // ---- stroke operations
    // A segment from the newly entered block (origin) towards the previous one (destination).
    void CreationLine(engine::Vec2 origin, engine::Vec2 destination);
    // Removes the segment that ends at stroke position removeBlockIndex.
    void RemoveLine(int removeBlockIndex);
    // The win routine, with the last block and the two positions of its segment.
    void DerminusRotate(engine::Node* _obj, engine::Vec2 origin, engine::Vec2 destination);
    // Hides the hint mark of every board block except the start block.
    void HideTipMarks();

    game::CashOutMode CashOutMode() const { return cashOutMode; }
    // Divisor of the order verification time.
    int V_Multi() const { return cashOutMode != game::CashOutMode::Ads ? 12 : 1; }

    // Opens the entry screen (the loading screen) on the first activation in play mode.
    // Unset (tests, tools), the game panel and the HUD open at once and the level starts.
    std::function<void()> openEntryScreen;
    // The line segment asset.
    std::function<std::unique_ptr<engine::Node>()> lineSegmentAsset;

    // ---- fields
    Mode mode = Mode::Game;
    engine::Node* editManager = nullptr;
    int levelIndex = 1;
    int tipCount = 0;
    LevelDataMsg dataMsg;
    const int totalLevel = kTotalLevel;
    const int circulationStart = kCirculationStart;
    std::string path;
    engine::Color blockColor;
    const engine::Color originColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
    int row = 0;
    int col = 0;
    std::vector<engine::Node*> blocks;
    engine::Node* blockOrigin = nullptr;
    std::vector<engine::Node*> selectBlock;
    std::vector<engine::Node*> selectLine;
    std::vector<engine::Node*> cycleBlocks;
    std::vector<engine::Node*> cycleLine;
    engine::Node* blockParent = nullptr;
    engine::Node* lineParent = nullptr;
    engine::Node* moveParent = nullptr;
    engine::Node* cycleBlocksParent = nullptr;
    engine::Node* cycleLineParent = nullptr;
    bool isStart = false;
    bool firstSlider = false;
    int _shake = 0;
    PanelType panelType = PanelType::None;
    EmojiType emojiType = EmojiType::Happy;
    TipType tipType = TipType::None;
    bool btnClick = true;
    ui::QUITYPE lastEUITYPE = ui::QUITYPE::CashOutPanel;
    DebrisType debrisTypeDetails = DebrisType::None;
    engine::Node* targetMoney = nullptr;
    engine::Node* targetAmazon = nullptr;
    engine::Node* targetDebris = nullptr;
    engine::Node* titleBill = nullptr;
    engine::Node* moneyText = nullptr;
    engine::Node* amazonText = nullptr;
    engine::Node* gameBar = nullptr;
    engine::Node* ordersPos = nullptr;
    double billBasic = 0;
    std::vector<BoxInfo> m_boxs;
    int _boxIndex = 0;
    int cashType = 0;
    int cashMoney = 0;
    Conditions conditions = Conditions::Money;
    const game::CashOutMode cashOutMode = game::CashOutMode::Keys;
    // Currency artwork by currency index (asset paths). moneyMaterials names the shared
    // materials that show monenySprites[currency]; currencyPictures adds materials with
    // pictures of their own (material -> pictures); see MoneyMaterials.h.
    std::vector<std::string> moneyMaterials;
    std::vector<std::string> monenySprites;
    std::vector<std::string> singleMoney;
    std::vector<std::string> tripletMoneys;
    std::map<std::string, std::vector<std::string>> currencyPictures;
    std::vector<engine::Node*> testPanel;

    // ---- hooks
    MulticastHook<> StarAct;
    AssignedHook<> SetTopAct;
    AssignedHook<> TitleAct;
    AssignedHook<> SadToHappy;
    AssignedHook<FlyObj, double, DebrisType, float, float> flyAct;
    AssignedHook<FlyObj, double, float, float> exchangeRoll;
    AssignedHook<BtnType, std::function<void()>> titleReturnAct;
    AssignedHook<> boxPlan;
    AssignedHook<> boxPlanInit;
    MulticastHook<bool> riskAversionAct;
    MulticastHook<bool> netGainAct;
    MulticastHook<> moneyOrderInit;
    // After every currency decision, with the currency index, once the money materials show
    // it: screens re-write the money texts they show.
    MulticastHook<int> currencyAct;
    // The developer fragment tool fires it after handing out a fragment; the open collection
    // refreshes itself.
    AssignedHook<> testAct;

    // ---- services the puzzle panels share
    engine::World& World() const { return services_.world; }
    PrefStore& Prefs() const { return services_.prefs; }
    ui::QUIManager& UI() const { return services_.ui; }
    engine::Random& Rand() const { return services_.random; }
    // True once dataMsg holds a layout (a level file or the built-in fallback).
    bool HasLayout() const { return !dataMsg.blockIndex.empty(); }

  private:
    // Loads the layout of a level into dataMsg; keeps the previous layout when the file is
    // missing or broken.
    void ReadData(int levelId);
    void EndMovePanel();
    void ClearLevelCycle();
    void EnterGameDirectly();

    Services services_;
    GamePorts ports_;
};

}  // namespace game
