#pragma once
#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Options.h"
#include "engine/gfx/Texture.h"
#include "ui/QUITYPE.h"

namespace engine {
class App;
class Assets;
class Files;
class Node;
class PngQueue;
class SoftwareCanvas;
struct LabelContrast;
}  // namespace engine

namespace ui {
class QUIManager;
}

class Localization;
class PrefStore;

namespace app {

class SheetPage;

// A reviewer's view of the whole look, written by `--contact-sheet DIR`: every panel kind
// that builds, opened on its own in each language (DIR/<lang>/<Panel>.png), one overview
// grid per language (DIR/<lang>.png), every picture of the art set (DIR/art.png) and the
// contrast of every label of every screen against what is behind it (DIR/contrast.tsv).
// It runs inside the normal frame loop so panels animate in as they do in play, then
// quits with 0. A panel that does not build is logged and shown as missing, never fatal.
//
//   ContactSheet sheet({app, assets, panels, prefs, files}, options.contactSheet);
//   sheet.Start();
//   return app.Run();
class ContactSheet {
  public:
    // A sheet comes out the same whenever its options are: the draws and the network clock
    // are pinned when the command line leaves them open. (The screens also play on a fresh
    // save of their own, which the composition root makes.)
    static void PinRun(engine::Options& options);

    struct Services {
        engine::App& app;
        engine::Assets& assets;
        ui::QUIManager& panels;
        PrefStore& prefs;
        const engine::Files& files;
    };

    // Folder names of the six languages, as the sheet writes them.
    static constexpr std::array<std::string_view, 6> kLanguages{"en", "pt", "ms", "id", "th", "vi"};

    ContactSheet(Services services, std::filesystem::path outDir);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Hooks the sheet into the frame loop.
    void Start();

  private:
    // Per panel: open it, let it settle, clear strays away, then take the picture.
    enum class Phase { Open, Tidy, Shoot };

    void Step();
    void BeginLanguage();
    void OpenCurrent();
    void ShootCurrent();
    // What becomes of a screen once shot: its file, its tile (drawn by the main thread) and its
    // labels' contrast. Runs on the canvas's thread; what else touches the report or the
    // writers waits for the canvas first.
    void KeepShot(const std::string& panel, const std::filesystem::path& file, size_t language,
                  engine::TexturePtr picture, const std::vector<engine::LabelContrast>& labels,
                  const std::string& error);
    // Appends the contrast of every label on a screen, drawn as shot, to the report.
    void ReportContrast(size_t language, const std::string& panel,
                        const std::vector<engine::LabelContrast>& labels);
    void AddToOverview(const engine::TexturePtr& picture, const std::string& panel, const std::string& note);
    void CloseAllBut(std::optional<ui::QUITYPE> keep);
    void WriteOverview();
    void WriteArtSheet();
    void Finish();
    // Hands the page's picture to the writers.
    void Save(const SheetPage& page, const std::filesystem::path& file);

    Services services_;
    std::filesystem::path outDir_;
    std::unique_ptr<Localization> ownLocalization_;  // only when the game made none
    std::string languageBefore_;

    size_t language_ = 0;
    int kind_ = 0;
    bool languageSet_ = false;
    Phase phase_ = Phase::Open;
    int wait_ = 0;
    bool finished_ = false;
    std::atomic<bool> writeFailed_ = false;
    std::unique_ptr<engine::SoftwareCanvas> canvas_;  // the screens are drawn here
    std::unique_ptr<engine::PngQueue> writer_;
    std::unique_ptr<SheetPage> overview_;  // of the language being shot, tile by tile
    struct Tile {
        engine::TexturePtr picture;
        std::string panel;
        std::string note;
    };
    std::optional<Tile> tile_;                      // the shot kept last, for the main thread to draw
    std::vector<engine::TexturePtr> heldPictures_;  // of the screen shot last
    std::vector<std::string> failures_;
    std::ostringstream contrast_;
};

}  // namespace app
