/*
 * Wires the screens, texts, sounds and currency art into an existing hub, and stands in for three
 * of the hub's ports itself. The constructor first makes sure texts and sound exist, then installs
 * the panels, then fills in the hub's art and ports. From then on the hub's questions about money
 * mode and keys arrive here and are forwarded to the switches, the key manager or the event bus.
 * The destructor undoes the hooks, because the hub and the switches are only borrowed and must
 * still be alive at that point.
 */
#include "app/FlowServices.h"

#include "cashout/CollectionSetup.h"
#include "config/ABSwitch.h"
#include "economy/CommonEvent.h"
#include "economy/CommonEventField.h"
#include "economy/KeyManager.h"
#include "engine/Files.h"
#include "engine/gfx/Assets.h"
#include "engine/sdl/App.h"
#include "foundation/AudioManager.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationText.h"
#include "game/GameManager.h"
#include "game/MoneyMaterials.h"
#include "hud/TitlePanel.h"
#include "rewards/RewardsSetup.h"
#include "screens/ScreensSetup.h"
#include "settlement/SettlementSetup.h"
#include "ui/QUIManager.h"

namespace app {

namespace {

constexpr int kCurrencyCount = 6;

// One picture per currency index, named by the art build.
std::vector<std::string> PerCurrency(const std::string& stem) {
    // The index is appended to the stem, so "Sprites/Hud/coin_" gives coin_0 up to coin_5.
    std::vector<std::string> paths;
    for (int i = 0; i < kCurrencyCount; ++i) paths.push_back(stem + std::to_string(i));
    return paths;
}

}  // namespace

// Texts and sound are created only when no Instance exists yet; one made elsewhere is used as it
// is and stays owned by its maker.
FlowServices::FlowServices(Services services) : services_(std::move(services)) {
    if (!Localization::Instance) {
        localization_ =
            std::make_unique<Localization>(services_.prefs, services_.files, services_.systemLanguage);
        Localization::Instance = localization_.get();
    }
    LocalizationText::UseFont(services_.assets.GetFont(LocalizationText::kFontPath));
    if (!AudioManager::Instance) {
        audioManager_ = std::make_unique<AudioManager>(services_.audio, services_.prefs);
        // The packaged sounds are loaded before the manager is published, so users of Instance
        // never meet it half filled.
        audioManager_->LoadPackaged(services_.assets.DataDir());
        AudioManager::Instance = audioManager_.get();
    }

    ui::InstallTitlePanel(services_.assets);
    settlement::InstallSettlement(services_.assets);
    cashout::InstallCollection(services_.assets);
    rewards::InstallRewards(services_.assets);
    // The callback captures the app's address and not this object, so it depends only on the app
    // staying alive.
    screens::InstallScreens(services_.assets, [app = &services_.app] { app->Quit(0); });

    game::GameManager& hub = services_.hub;
    hub.singleMoney = PerCurrency("Sprites/Hud/coin_");
    hub.tripletMoneys = PerCurrency("Sprites/Hud/coins_");
    hub.monenySprites = hub.singleMoney;
    hub.moneyMaterials = {game::kCoinMaterial};
    // Every money picture shows the current currency now, and re-skins when it changes.
    game::FollowCurrency(hub, services_.assets, services_.switches);
    // The panel manager is looked up when the hook runs, not now, so it has to exist by the time
    // the entry screen is opened.
    hub.openEntryScreen = [] { ui::QUIManager::Instance->OpenUI(ui::QUITYPE::LoadPanel); };
    // Ports are read, changed in three places and bound again, which keeps whatever others have
    // put in the remaining ones.
    game::GamePorts ports = hub.Ports();
    ports.moneyMode = this;
    ports.keys = this;
    ports.keySink = this;
    hub.BindPorts(ports);
}

FlowServices::~FlowServices() {
    game::GamePorts ports = services_.hub.Ports();
    // Only the three ports taken over in the constructor go back to their defaults. Leaving them
    // would keep pointers to a destroyed object in the hub.
    const game::GamePorts defaults = game::GamePorts::Defaults();
    ports.moneyMode = defaults.moneyMode;
    ports.keys = defaults.keys;
    ports.keySink = defaults.keySink;
    services_.hub.BindPorts(ports);
    services_.hub.openEntryScreen = nullptr;
    services_.switches.applyMoneyMaterials = nullptr;
    LocalizationText::UseFont(nullptr);
    // Each Instance is cleared only if it still points at the object owned here, so a replacement
    // set by someone else survives.
    if (audioManager_ && AudioManager::Instance == audioManager_.get()) AudioManager::Instance = nullptr;
    if (localization_ && Localization::Instance == localization_.get()) Localization::Instance = nullptr;
}

bool FlowServices::NetGainSwitch() const {
    return services_.switches.NetGainSwitch();
}

bool FlowServices::GenerateKey(int level) {
    return services_.keys.GenerateKey(level, services_.switches.MoneyCount());
}

// Both coordinates travel as one Vec2 payload. Without an event bus the call does nothing.
void FlowServices::AddKey(float worldX, float worldY) {
    if (economy::CommonEvent* events = economy::CommonEvent::Events)
        events->Dispatch(economy::CommonEventField::AddKey, engine::Vec2{worldX, worldY});
}

}  // namespace app
