#include "app/Composition.h"

#include <iostream>
#include <random>

#include "app/ContactSheet.h"
#include "app/DesktopShare.h"
#include "app/EconomyServices.h"
#include "app/FlowServices.h"
#include "app/OrderBook.h"
#include "app/PlatformServices.h"
#include "app/ScratchDir.h"
#include "app/SdkServices.h"
#include "cashout/CashOutSetup.h"
#include "devpanel/DevPanelSetup.h"
#include "editor/EditorSetup.h"
#include "editor/LevelFolder.h"
#include "engine/CrashReport.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Loom.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/SessionRecorder.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/App.h"
#include "engine/sdl/Locales.h"
#include "engine/sdl/RasterThreads.h"
#include "foundation/Localization.h"
#include "foundation/QUtil.h"
#include "foundation/SqlitePrefStore.h"
#include "game/Autoplay.h"
#include "game/EconomyDaily.h"
#include "game/FoundationFeedback.h"
#include "game/GameAutomation.h"
#include "game/GameManager.h"
#include "game/PuzzleSetup.h"
#include "game/ReadJsonDataManager.h"
#include "game/SdkAnalytics.h"
#include "sdk/DeviceClock.h"
#include "sdk/Sdk.h"
#include "sdk/bridge/proxy/DesktopLanguage.h"
#include "settlement/BoxAutomation.h"
#include "ui/PlaceholderPanel.h"
#include "ui/QUIManager.h"

namespace app {
namespace {

constexpr int kStartFailure = 1;
constexpr int kUsageError = 2;
constexpr const char* kDefaultFont = "Font/NotoSans-Regular";
constexpr const char* kHeavyFont = "Font/Arial Black";

engine::Color Hex(std::string_view hex) {
    return engine::Color::ParseHex(hex, engine::Color::White());
}

}  // namespace

// What the desktop reports as the system language: --lang, else the user's locale.
std::string Composition::SystemLanguage() const {
    if (!options_.lang.empty()) return options_.lang;
    const std::vector<std::string> locales = engine::PreferredLocales(engine::ProcessEnv);
    const std::string code = sdk::bridge::proxy::DesktopLanguage(locales);
    engine::Log::Info("system language " + code + " from the locale " +
                      (locales.empty() ? "(none)" : locales.front()));
    return code;
}

Composition::Composition(engine::Options options, GameOptions game)
    : options_(std::move(options)), game_(std::move(game)) {}

Composition::~Composition() {
    // Statics that point into services owned here.
    game::GameManager::Instance = nullptr;
    ui::QUIManager::Instance = nullptr;
    game::ReadJsonDataManager::Instance = nullptr;
    QGF::QUtil::Instance = nullptr;
    engine::ParticleSystem::SetRandom(nullptr);
    engine::Text::SetDefaultFont(nullptr);
    engine::Log::Info("blockpath: exit");
}

int Composition::Run() {
    std::string error;
    // The editor saves into the data directory; better to say so now than at the first save.
    if (game_.edit && !editor::LevelFolder::Writable(options_.dataDir, error)) {
        std::cerr << "blockpath: --edit writes the level files into --data " << options_.dataDir.string()
                  << ", which must be a writable copy: " << error << std::endl;
        return kUsageError;
    }
    auto fail = [&] {
        std::cerr << "blockpath: " << error << std::endl;
        engine::Log::Error("blockpath: " + error);
        return script_ || !options_.script.empty() ? engine::ScriptDriver::kExitFailure : kStartFailure;
    };
    if (!BuildEngine(error)) return fail();
    // The first scene is built while the window's driver loads; drawing starts after.
    BuildGame();
    if (!app_->OpenRenderer(error)) return fail();
    // The sound device opens once the first frame is shown, never competing with it.
    if (!options_.headless)
        app_->AddFrameHook([this, started = false]() mutable {
            if (started || app_->FrameCount() == 0) return;
            started = true;
            audio_->Start();
        });
    if (script_) script_->Attach();
    std::unique_ptr<ContactSheet> sheet;
    if (!game_.contactSheet.empty()) {
        sheet = std::make_unique<ContactSheet>(
            ContactSheet::Services{*app_, *assets_, *uiManager_, *prefs_, *files_}, game_.contactSheet);
        sheet->Start();
    }
    return app_->Run();
}

bool Composition::BuildEngine(std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(options_.saveDir, ec);
    engine::Log::SetVerbose(options_.verbose);
    if (ec) {
        std::cerr << "blockpath: cannot create " << options_.saveDir << ": " << ec.message() << std::endl;
    } else {
        engine::Log::Open(options_.saveDir / "debug.log");
        ReportEarlierCrashes();
    }
    // The sheet's pop-ups pay out and open orders: they play on a fresh save of their own, so
    // the player's save is untouched and no earlier run shows through. The log stays here.
    stateDir_ = options_.saveDir;
    if (!game_.contactSheet.empty()) {
        ContactSheet::PinRun(options_);
        sheetSave_ = std::make_unique<ScratchDir>("blockpath-sheet-save", error);
        if (sheetSave_->Path().empty()) return false;
        stateDir_ = sheetSave_->Path();
        engine::Log::Info("contact sheet: the game's state goes to " + stateDir_.string());
    }
    engine::Log::Info(std::string("blockpath ") + BP_VERSION + " data " + options_.dataDir.string() +
                      " save " + options_.saveDir.string());

    const uint64_t seed =
        options_.seed.value_or((uint64_t(std::random_device{}()) << 32) | std::random_device{}());
    engine::Log::Info("seed " + std::to_string(seed));
    random_ = std::make_unique<engine::Random>(seed);
    engine::ParticleSystem::SetRandom(random_.get());

    files_ = std::make_unique<engine::Files>(options_.dataDir, stateDir_);
    if (!std::filesystem::is_directory(options_.dataDir, ec))
        engine::Log::Error("blockpath: no data directory " + options_.dataDir.string());
    assets_ = std::make_unique<engine::Assets>(options_.dataDir);
    engine::Text::SetDefaultFont(assets_->GetFont(kDefaultFont));

    world_ = std::make_unique<engine::World>();
    const bool recording = !options_.record.empty() && !options_.headless;
    if (!options_.record.empty() && options_.headless)
        engine::Log::Warning("blockpath: --record records the window; a headless run is not recorded");
    // The driver's environment is set while no other thread can read the environment.
    if (!options_.headless) engine::LimitRasterThreads();
    app_ = std::make_unique<engine::App>(
        *world_, engine::AppConfig{.headless = options_.headless, .fixedStep = recording});
    if (!app_->Start(error)) return false;
    if (recording && !StartRecording(seed, error)) return false;

    audio_ = engine::CreateAudio(options_.headless);
    app_->GetLifecycle().Subscribe(engine::AppEvent::Pause, [this] { audio_->Pause(); });
    app_->GetLifecycle().Subscribe(engine::AppEvent::Resume, [this] { audio_->Resume(); });

    if (!options_.script.empty()) {
        script_ = std::make_unique<engine::ScriptDriver>(*app_, world_->Root());
        if (!script_->Load(options_.script, error)) return false;
    }
    return true;
}

// A recorded session must be replayable: its network clock and language are pinned to what
// they are now and written into the recording's header with the seed.
bool Composition::StartRecording(uint64_t seed, std::string& error) {
    if (!options_.clockMs) options_.clockMs = sdk::DeviceClockMs();
    if (options_.lang.empty()) options_.lang = SystemLanguage();
    const std::string replay = "--seed " + std::to_string(seed) + " --clock " +
                               std::to_string(*options_.clockMs) + " --lang " + options_.lang +
                               " --country " + options_.country;
    recorder_ = std::make_unique<engine::SessionRecorder>();
    if (!recorder_->Open(options_.record, replay, error)) return false;
    app_->SetRecorder(recorder_.get());
    engine::Log::Info("blockpath: recording the session to " + options_.record.string());
    return true;
}

// Reports left by a crash of an earlier run are logged once; this run gets its own handler.
void Composition::ReportEarlierCrashes() {
    const std::filesystem::path dir = options_.saveDir / "crashes";
    for (const std::filesystem::path& report : engine::CrashReport::TakeNew(dir))
        engine::Log::Warning("blockpath: an earlier run crashed; its report is " + report.string());
    engine::CrashReport::Install(dir, BP_VERSION, options_.saveDir / "debug.log");
}

// The game's services and its first scene.
void Composition::BuildGame() {
    BuildStartScreen();
    BuildPuzzle();
}

void Composition::BuildPuzzle() {
    if (game_.killAfterWrites) SqlitePrefStore::KillAfterWrites(*game_.killAfterWrites);
    prefs_ = OpenPrefStore(stateDir_ / "prefs.db");
    // The platform's vibrator, SDK bridge, share module and crash reporter: the app's own on an
    // Android host, otherwise the desktop's.
    PlatformServices::Desktop desktop{world_->Tweens(), *prefs_,
                                      [this] { return MakeDesktopShare(*uiManager_); }};
#ifdef __ANDROID__
    platform_ = std::make_unique<PlatformServices>(std::move(desktop), PlatformServices::AndroidHost(),
                                                   engine::Loom::Current());
#else
    platform_ = std::make_unique<PlatformServices>(std::move(desktop));
#endif
    // The network clock follows unscaled game time so slow motion does not slow it.
    sdk_ = std::make_unique<SdkServices>(
        SdkServices::Settings{options_.clockMs, [this] { return world_->GetClock().UnscaledTime(); },
                              SystemLanguage(), options_.country, stateDir_, platform_->Share(),
                              platform_->Bridge(), platform_->CrashReporter()},
        *prefs_, *files_);
    if (script_) script_->SetClockAdvance([this](int64_t ms) { sdk_->Bridge().AdvanceNetworkClock(ms); });
    app_->AddFrameHook([this] { sdk_->Bridge().FlushRecordedEvents(); });
    economy_ = std::make_unique<EconomyServices>(
        *prefs_, *random_, sdk_->Manager(), [this] { return hub_ ? hub_->levelIndex : 1; }, options_.dataDir);
    // The order book exists before the first daily refresh, which ages its orders.
    orders_ = std::make_unique<OrderBook>(*economy_, *prefs_, *files_, *random_, hub_);
    orders_->Attach(*app_, script_.get());
    economy_->StartDay(&orders_->Manager());
    levelReader_ = std::make_unique<game::ReadJsonDataManager>(*files_);
    game::ReadJsonDataManager::Instance = levelReader_.get();

    engine::Node* root = world_->Root().CreateChild("UIRoot");
    ui::QUIRoot::BuildLayout(*root, {engine::kDesignWidth, engine::kDesignHeight});
    uiRoot_ = std::make_unique<ui::QUIRoot>(root);
    uiManager_ = std::make_unique<ui::QUIManager>(
        *uiRoot_,
        [this](std::string_view name, engine::Node& parent) { return assets_->BuildPanel(name, parent); });
    ui::QUIManager::Instance = uiManager_.get();

    qutil_ = std::make_unique<QGF::QUtil>(*files_, &world_->Tweens());
    QGF::QUtil::Instance = qutil_.get();
    // No vibrator on the desktop: the play field gives a small shake instead.
    platform_->SetShakeTarget(uiRoot_->Container(ui::QUILEVELTYPE::Main));

    feedback_ = std::make_unique<game::FoundationFeedback>();
    analytics_ = std::make_unique<game::SdkAnalytics>();
    daily_ = std::make_unique<game::EconomyDaily>();
    // Money mode, key placement and the key's flight to the HUD are bound by FlowServices.
    game::GamePorts ports = feedback_->Ports();
    ports.analytics = analytics_.get();
    ports.daily = daily_.get();
    hub_ = std::make_unique<game::GameManager>(
        game::GameManager::Services{*world_, *prefs_, *uiManager_, *levelReader_, *random_,
                                    engine::kDesignWidth},
        ports);
    game::GameManager::Instance = hub_.get();
    if (game_.edit) hub_->mode = game::Mode::Edit;
    flow_ = std::make_unique<FlowServices>(
        FlowServices::Services{*app_, *assets_, *audio_, *files_, *prefs_, *hub_, economy_->Switches(),
                               economy_->Keys(), [] { return sdk::Sdk::GetSysLanguageCode(); }});
    // After the flow's screens, so the puzzle's own plain settlement stays out of the way;
    // kinds that no screen builds yet get a stand-in last, so none is replaced.
    cashout::InstallCashOut(*assets_);
    game::InstallPuzzle(*assets_, *hub_);
    if (game_.edit) {
        levels_ = std::make_unique<editor::LevelFolder>(options_.dataDir);
        editor::InstallEditor(*assets_, *hub_, *uiRoot_->Container(ui::QUILEVELTYPE::Main), *levels_);
    }
    ui::RegisterPlaceholderPanels(*assets_);
    // Above every screen; shown only in developer mode.
    economy::Data& rewards = economy_->Rewards();
    devpanel::InstallDevPanel(*root, *assets_,
                              {*prefs_, *hub_, economy_->Switches(), rewards.aBManager,
                               rewards.preferenceManager, economy_->Remote(), *Localization::Instance},
                              {rewards, economy_->Switches(), *hub_});

    if (script_) {
        game::RegisterPuzzleAutomation(*script_, *hub_, *prefs_);
        settlement::RegisterBoxAutomation(*script_);
    }
    if (game_.autoplay) {
        autoplay_ = std::make_unique<game::Autoplay>(*app_, *hub_, *prefs_, *game_.autoplay);
        app_->AddFrameHook([this] { autoplay_->Step(); });
    }
    hub_->Awake();
    sdk_->Start([this] { return economy_->Switches().NetGainSwitch(); },
                [] {
                    if (devpanel::TestPanel::Instance) devpanel::TestPanel::Instance->Init();
                });
    hub_->Start();
    orders_->Manager().Start();
}

// A calm title screen: a warm gradient, a small solved board and the name.
void Composition::BuildStartScreen() {
    engine::Node* screen = world_->Root().CreateChild("StartScreen");
    screen->SetSize({engine::kDesignWidth, engine::kDesignHeight});

    engine::Node* bg = screen->CreateChild("bg");
    bg->SetSize(screen->Size());
    bg->AddComponent<engine::Image>()->SetGradient(Hex("#fff1e3"), Hex("#ffc9a3"));

    // A 3 x 3 board with the stroke drawn through it in a snake.
    constexpr float kTile = 190, kGap = 26;
    const engine::Vec2 boardCentre{0, -180};
    engine::Node* board = screen->CreateChild("board");
    board->SetLocalPosition(boardCentre);
    board->SetSize({3 * kTile + 2 * kGap, 3 * kTile + 2 * kGap});
    const int order[9][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    auto centreOf = [&](int col, int row) {
        return engine::Vec2{(col - 1) * (kTile + kGap), (1 - row) * (kTile + kGap)};
    };
    for (int i = 0; i < 9; ++i) {
        engine::Node* tile = board->CreateChild("tile" + std::to_string(i));
        tile->SetSize({kTile, kTile});
        tile->SetLocalPosition(centreOf(order[i][0], order[i][1]));
        tile->SetColor(engine::Color::Lerp(Hex("#ff8a65"), Hex("#ffb74d"), i / 8.0f));
        auto* image = tile->AddComponent<engine::Image>();
        image->SetShape(engine::ImageShape::RoundedRect, 36);
        image->SetGradient(engine::Color::White(), Hex("#e8e8e8"));
    }
    for (int i = 0; i + 1 < 9; ++i) {
        const engine::Vec2 a = centreOf(order[i][0], order[i][1]),
                           b = centreOf(order[i + 1][0], order[i + 1][1]);
        engine::Node* link = board->CreateChild("link" + std::to_string(i));
        const bool horizontal = a.y == b.y;
        link->SetSize(horizontal ? engine::Vec2{kTile + kGap + 40, 40} : engine::Vec2{40, kTile + kGap + 40});
        link->SetLocalPosition((a + b) * 0.5f);
        link->SetColor(Hex("#fff6ee"));
        link->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 20);
    }
    engine::Node* start = board->CreateChild("start");
    start->SetSize({70, 70});
    start->SetLocalPosition(centreOf(order[0][0], order[0][1]));
    start->SetColor(Hex("#ffffff"));
    start->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
    world_->Tweens()
        .Scale(start, 1.2f, 0.9f)
        .SetEase(engine::Ease::InQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);

    engine::Node* title = screen->CreateChild("title");
    title->SetSize({1000, 220});
    title->SetLocalPosition({0, 560});
    title->SetColor(Hex("#4a3426"));
    auto* titleText = title->AddComponent<engine::Text>("Blockpath");
    titleText->SetFont(assets_->GetFont(kHeavyFont));
    titleText->SetFontSize(170);
    titleText->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    titleText->SetShadow({0, 6}, engine::Color{0.55f, 0.25f, 0.1f, 0.25f});

    engine::Node* tagline = screen->CreateChild("tagline");
    tagline->SetSize({1000, 90});
    tagline->SetLocalPosition({0, 410});
    tagline->SetColor(Hex("#8a6a55"));
    auto* taglineText = tagline->AddComponent<engine::Text>("One stroke. Every block.");
    taglineText->SetFontSize(54);
    taglineText->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
}

}  // namespace app
