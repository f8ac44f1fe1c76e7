#include "app/ContactSheet.h"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/App.h"
#include "engine/sdl/PngQueue.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/TextContrast.h"
#include "foundation/Localization.h"
#include "ui/QUIBase.h"
#include "ui/QUIManager.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Long enough for every pop-up's entrance (body spring, mask fade, buttons one by one).
constexpr int kSettleFrames = 120;
constexpr float kHeaderHeight = 110;
constexpr float kCaptionHeight = 44;
constexpr float kTilePadding = 6;
// What a sheet run draws from and reads the time as when the command line does not say.
constexpr uint64_t kSheetSeed = 1;
constexpr int64_t kSheetClockMs = 1767225600000;  // 2026-01-01 00:00 UTC
// Writing a screen takes a worker about half as long as drawing it takes the main thread.
constexpr int kWriters = 2;
constexpr size_t kWaitingPictures = 1;

engine::Color Hex(std::string_view hex) {
    return engine::Color::ParseHex(hex, engine::Color::White());
}

// What a panel is shown over: the colour of the play field, so dimming masks read as in play.
const engine::Color kPanelBackdrop = Hex("#ffe3c8");
const engine::Color kSheetBackdrop = Hex("#fff8ee");
// Mid grey-blue behind each picture of the art sheet, so white and dark art both show.
const engine::Color kArtTile = Hex("#8fa3b8");
const engine::Color kInk = Hex("#4a3426");

// The localisation table names Indonesian "in"; the sheet's folders use "id".
std::string_view TableLanguage(std::string_view code) {
    return code == "id" ? "in" : code;
}

struct Grid {
    int cols = 1;
    int rows = 0;
    float cellWidth = 0;
    float cellHeight = 0;
};

// The widest cells, at least `aspect` (height / width) tall, that fit count of them into the
// area; rows then share out the spare height, up to half as tall again.
Grid FitGrid(size_t count, engine::Vec2 area, float aspect) {
    for (int cols = 1;; ++cols) {
        const float w = area.x / static_cast<float>(cols);
        const int rows = static_cast<int>((count + cols - 1) / cols);
        if (static_cast<float>(rows) * w * aspect <= area.y || w < 8) {
            const float spare = rows > 0 ? area.y / static_cast<float>(rows) : w * aspect;
            return {cols, rows, w, std::clamp(spare, w * aspect, w * aspect * 1.5f)};
        }
    }
}

engine::TexturePtr LoadPicture(const fs::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        engine::Log::Warning("contact sheet: cannot read " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return engine::Texture::FromSurface(surface);
}

// True when every pixel has the colour of the first: a panel that draws nothing by itself.
bool IsFlat(const engine::Texture& picture) {
    const SDL_Surface* surface = picture.Surface();
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const uint32_t first = *reinterpret_cast<const uint32_t*>(pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * surface->pitch);
        if (std::any_of(row, row + surface->w, [first](uint32_t p) { return p != first; })) return false;
    }
    return true;
}

// Every picture an image under root shows, drawn or not.
std::vector<engine::TexturePtr> PicturesBelow(const engine::Node& root) {
    std::vector<engine::TexturePtr> pictures;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (auto* image = node.GetComponent<engine::Image>(); image && image->GetTexture())
            pictures.push_back(image->GetTexture());
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(root);
    return pictures;
}

engine::Node* Label(engine::Node& parent, std::string text, engine::Vec2 size, engine::Vec2 position,
                    int fontSize, engine::Color color, const std::shared_ptr<engine::FontFamily>& font) {
    engine::Node* node = parent.CreateChild("label");
    node->SetSize(size);
    node->SetLocalPosition(position);
    node->SetColor(color);
    auto* label = node->AddComponent<engine::Text>(std::move(text));
    if (font) label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetRichText(false);
    label->SetWrap(false);
    label->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return node;
}

// Path order with numbers compared by value, so fragment_cover_2 comes before _10.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t endA = i, endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
            const std::string_view numA(a.data() + i, endA - i), numB(b.data() + j, endB - j);
            if (numA.size() != numB.size()) return numA.size() < numB.size();
            if (numA != numB) return numA < numB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

// Every picture of the art set at its design resolution, in natural path order.
std::vector<fs::path> ArtPictures(const fs::path& spritesDir) {
    std::vector<fs::path> pictures;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(spritesDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (it->is_regular_file() && file.extension() == ".png" && !file.stem().string().ends_with("@half"))
            pictures.push_back(file);
    }
    if (ec) engine::Log::Warning("contact sheet: cannot list " + spritesDir.string() + ": " + ec.message());
    std::sort(pictures.begin(), pictures.end(),
              [](const fs::path& a, const fs::path& b) { return NaturalLess(a.string(), b.string()); });
    return pictures;
}

}  // namespace

// A sheet: a titled page at the design resolution with a grid of captioned pictures. Each
// tile is drawn as it comes and then let go, so the page never holds more than one picture.
class SheetPage {
  public:
    // Null with a reason when there is no canvas to draw on.
    static std::unique_ptr<SheetPage> Create(std::string title, size_t tiles, float aspect,
                                             engine::Assets& assets, std::string& error) {
        std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::Create(error, 0);
        if (!canvas) return nullptr;
        return std::unique_ptr<SheetPage>(
            new SheetPage(std::move(title), tiles, aspect, assets, std::move(canvas)));
    }

    // Draws the next tile: the picture fitted into it (or a note when there is none) over
    // a caption of one or two lines.
    void Add(const engine::TexturePtr& picture, const std::string& caption, const std::string& note,
             engine::Color tileColor) {
        const int col = static_cast<int>(next_ % grid_.cols), row = static_cast<int>(next_ / grid_.cols);
        ++next_;
        engine::Node* tile = root_.CreateChild("tile");
        tile->SetSize({grid_.cellWidth - kTilePadding, grid_.cellHeight - kTilePadding});
        tile->SetLocalPosition({-engine::kDesignWidth / 2 + (col + 0.5f) * grid_.cellWidth,
                                engine::kDesignHeight / 2 - kHeaderHeight - (row + 0.5f) * grid_.cellHeight});
        tile->SetColor(tileColor);
        tile->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, 12);

        const float captionHeight = std::min(kCaptionHeight, tile->Size().y * 0.3f);
        const engine::Vec2 box{tile->Size().x - 2 * kTilePadding,
                               tile->Size().y - captionHeight - 2 * kTilePadding};
        const float boxCentreY = tile->Size().y / 2 - kTilePadding - box.y / 2;
        if (picture) {
            const float scale = std::min({box.x / static_cast<float>(picture->Width()),
                                          box.y / static_cast<float>(picture->Height()), 1.0f});
            engine::Node* image = tile->CreateChild("picture");
            image->SetSize({picture->Width() * scale, picture->Height() * scale});
            image->SetLocalPosition({0, boxCentreY});
            image->AddComponent<engine::Image>(picture);
        } else {
            Label(*tile, note, box, {0, boxCentreY}, 22, Hex("#d8342c"), font_);
        }
        const int fontSize = std::clamp(static_cast<int>(grid_.cellWidth / 8), 12, 22);
        Label(*tile, caption, {tile->Size().x - 4, captionHeight},
              {0, -tile->Size().y / 2 + captionHeight / 2}, fontSize, kInk, font_);
        // Tiles do not overlap, so drawing each over the page so far draws the whole page.
        canvas_->DrawOver(*tile);
        tile->Destroy();
    }

    const engine::SoftwareCanvas& Canvas() const { return *canvas_; }

  private:
    SheetPage(std::string title, size_t tiles, float aspect, engine::Assets& assets,
              std::unique_ptr<engine::SoftwareCanvas> canvas)
        : root_("ContactSheet"), font_(assets.GetFont("Font/NotoSans-Bold")), canvas_(std::move(canvas)) {
        root_.SetSize({engine::kDesignWidth, engine::kDesignHeight});
        root_.AddComponent<engine::Image>();
        root_.SetColor(kSheetBackdrop);
        Label(root_, std::move(title), {engine::kDesignWidth - 40, kHeaderHeight - 20},
              {0, engine::kDesignHeight / 2 - kHeaderHeight / 2}, 56, kInk, font_);
        grid_ = FitGrid(tiles, {engine::kDesignWidth, engine::kDesignHeight - kHeaderHeight}, aspect);
        canvas_->Draw(root_, kSheetBackdrop);
    }

    engine::Node root_;
    std::shared_ptr<engine::FontFamily> font_;
    std::unique_ptr<engine::SoftwareCanvas> canvas_;
    Grid grid_;
    size_t next_ = 0;
};

void ContactSheet::PinRun(engine::Options& options) {
    if (!options.seed) options.seed = kSheetSeed;
    if (!options.clockMs) options.clockMs = kSheetClockMs;
}

ContactSheet::ContactSheet(Services services, fs::path outDir)
    : services_(services), outDir_(std::move(outDir)) {}

ContactSheet::~ContactSheet() {
    if (canvas_) canvas_->Wait();  // what it hands the last screen to goes first
    if (ownLocalization_ && Localization::Instance == ownLocalization_.get())
        Localization::Instance = nullptr;
}

void ContactSheet::Start() {
    std::error_code ec;
    fs::create_directories(outDir_, ec);
    if (ec) {
        engine::Log::Error("contact sheet: cannot create " + outDir_.string() + ": " + ec.message());
        services_.app.AddFrameHook([this] { services_.app.Quit(1); });
        return;
    }
    // Off the device the game may run without texts; the sheet needs them in every language.
    if (!Localization::Instance) {
        ownLocalization_ = std::make_unique<Localization>(services_.prefs, services_.files, "en");
        ownLocalization_->Init();
        Localization::Instance = ownLocalization_.get();
    }
    std::string error;
    // A screen is drawn in two goes (what the picture and the scene without labels share,
    // then the picture's own), and the art of one screen is kept for the next.
    canvas_ = engine::SoftwareCanvas::Create(error, 4);
    if (!canvas_) {
        engine::Log::Error("contact sheet: " + error);
        services_.app.AddFrameHook([this] { services_.app.Quit(1); });
        return;
    }
#ifdef __GLIBC__
    // Several canvas-sized buffers are made and freed per screen, on several threads. With an
    // allocator heap per thread the freed ones scatter and tens of megabytes stay held; one
    // heap for all keeps the peak down and reuses their pages.
    mallopt(M_ARENA_MAX, 1);
#endif
    writer_ = std::make_unique<engine::PngQueue>(kWriters, kWaitingPictures);
    languageBefore_ = Localization::Instance->StoredLanguage();
    engine::Log::Info("contact sheet: writing into " + outDir_.string());
    services_.app.AddFrameHook([this] { Step(); });
}

void ContactSheet::Step() {
    if (finished_) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (language_ == kLanguages.size()) {
        WriteArtSheet();
        Finish();
        return;
    }
    if (!languageSet_) {
        BeginLanguage();
        return;
    }
    switch (phase_) {
        case Phase::Open:
            if (kind_ == ui::kQUITYPECount) {
                WriteOverview();
                ++language_;
                kind_ = 0;
                languageSet_ = false;
            } else {
                OpenCurrent();
            }
            return;
        case Phase::Tidy:
            // Panels that the game's own flow opened meanwhile leave the picture; their
            // nodes go at the end of this frame.
            CloseAllBut(static_cast<ui::QUITYPE>(kind_));
            phase_ = Phase::Shoot;
            return;
        case Phase::Shoot:
            ShootCurrent();
            phase_ = Phase::Open;
            ++kind_;
            return;
    }
}

void ContactSheet::BeginLanguage() {
    canvas_->Wait();  // the last language's overview is done
    const std::string_view code = kLanguages[language_];
    std::error_code ec;
    fs::create_directories(outDir_ / code, ec);
    if (ec)
        engine::Log::Error("contact sheet: cannot create " + (outDir_ / code).string() + ": " + ec.message());
    Localization::Instance->SetLanguage(TableLanguage(code));
    engine::Log::Info("contact sheet: language " + std::string(code));
    languageSet_ = true;
    // One tile for every kind that has a builder, drawn or not.
    size_t tiles = 0;
    for (int kind = 0; kind < ui::kQUITYPECount; ++kind)
        tiles += services_.assets.HasPanel(std::string(ui::QUITYPEName(static_cast<ui::QUITYPE>(kind))));
    const float screenAspect = engine::kDesignHeight / engine::kDesignWidth;
    std::string error;
    overview_ = SheetPage::Create("Blockpath screens: " + std::string(code), tiles, screenAspect + 0.2f,
                                  services_.assets, error);
    if (!overview_) {
        engine::Log::Error("contact sheet: " + error);
        writeFailed_ = true;
    }
}

void ContactSheet::OpenCurrent() {
    const auto type = static_cast<ui::QUITYPE>(kind_);
    const std::string name(ui::QUITYPEName(type));
    if (!services_.assets.HasPanel(name)) {
        ++kind_;
        return;
    }
    CloseAllBut(std::nullopt);
    services_.panels.OpenUI(type);
    if (!services_.panels.Loaded(type)) {
        engine::Log::Error("contact sheet: panel " + name + " did not build");
        if (std::find(failures_.begin(), failures_.end(), name) == failures_.end()) failures_.push_back(name);
        canvas_->Wait();  // the tiles before it are drawn
        AddToOverview({}, name, "did not build");
        ++kind_;
        return;
    }
    phase_ = Phase::Tidy;
    wait_ = kSettleFrames;
}

void ContactSheet::ShootCurrent() {
    const auto type = static_cast<ui::QUITYPE>(kind_);
    std::string name(ui::QUITYPEName(type));
    fs::path file = outDir_ / kLanguages[language_] / (name + ".png");
    engine::ShootWithContrastThen(
        *services_.panels.UIRoot.Root(), kPanelBackdrop, *canvas_,
        [this, name, file, language = language_](SDL_Surface* shot, std::vector<engine::LabelContrast> labels,
                                                 const std::string& error) {
            KeepShot(name, file, language, engine::Texture::FromSurface(shot), labels, error);
        });
    // The overview's tile is built of nodes, and nodes are made on the main thread only (their
    // version counters are shared by the whole scene): it is drawn here once the shot is kept.
    canvas_->Wait();
    if (tile_) AddToOverview(tile_->picture, tile_->panel, tile_->note);
    tile_.reset();
    // Screens share most of their art: a picture still held is neither decoded nor
    // uploaded again for the next.
    heldPictures_ = PicturesBelow(*services_.panels.UIRoot.Root());
    services_.panels.CloseUI(type);
}

void ContactSheet::KeepShot(const std::string& name, const fs::path& file, size_t language,
                            engine::TexturePtr picture, const std::vector<engine::LabelContrast>& labels,
                            const std::string& error) {
    if (picture && IsFlat(*picture)) {
        // Some panels only draw in a game state of their own (the tutorial on level 1).
        engine::Log::Info("contact sheet: panel " + name + " shows nothing on its own");
        std::error_code ec;
        fs::remove(file, ec);
        tile_ = Tile{{}, name, "nothing on its own"};
    } else if (!picture) {
        engine::Log::Error("contact sheet: " + error);
        writeFailed_ = true;
        tile_ = Tile{{}, name, "not written"};
    } else {
        ReportContrast(language, name, labels);
        tile_ = Tile{picture, name, {}};
        writer_->Write(std::move(picture), file);
    }
}

void ContactSheet::AddToOverview(const engine::TexturePtr& picture, const std::string& panel,
                                 const std::string& note) {
    if (overview_) overview_->Add(picture, panel, note, Hex("#ffffff"));
}

void ContactSheet::ReportContrast(size_t language, const std::string& panel,
                                  const std::vector<engine::LabelContrast>& labels) {
    for (const engine::LabelContrast& label : labels) {
        std::string text = label.text;
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2f\t%.1f", label.ratio, label.required);
        contrast_ << kLanguages[language] << '\t' << panel << '\t' << label.path << '\t' << ratio << '\t'
                  << (label.Passes() ? "yes" : "no") << '\t' << text << '\n';
    }
}

void ContactSheet::CloseAllBut(std::optional<ui::QUITYPE> keep) {
    for (int level = 1; level < ui::kQUILEVELTYPECount; ++level) {
        // Closing edits the list, so walk a copy.
        const std::vector<ui::QUIBase*> visible =
            services_.panels.Visible(static_cast<ui::QUILEVELTYPE>(level));
        for (ui::QUIBase* panel : visible) {
            if (!keep || panel->UIType != *keep) services_.panels.CloseUI(panel);
        }
    }
}

void ContactSheet::WriteOverview() {
    canvas_->Wait();  // its last tile is drawn
    if (overview_) Save(*overview_, outDir_ / (std::string(kLanguages[language_]) + ".png"));
    overview_.reset();
}

void ContactSheet::WriteArtSheet() {
    const fs::path spritesDir = services_.assets.DataDir() / "Sprites";
    const std::vector<fs::path> pictures = ArtPictures(spritesDir);
    std::string error;
    const std::unique_ptr<SheetPage> page =
        SheetPage::Create("Blockpath art: " + std::to_string(pictures.size()) + " pictures", pictures.size(),
                          1.15f, services_.assets, error);
    if (!page) {
        engine::Log::Error("contact sheet: " + error);
        writeFailed_ = true;
        return;
    }
    for (const fs::path& file : pictures) {
        const fs::path relative = fs::relative(file, spritesDir);
        page->Add(LoadPicture(file), relative.parent_path().string() + "\n" + relative.stem().string(),
                  "unreadable", kArtTile);
    }
    if (pictures.empty()) engine::Log::Error("contact sheet: no art under " + spritesDir.string());
    Save(*page, outDir_ / "art.png");
}

void ContactSheet::Save(const SheetPage& page, const fs::path& file) {
    std::string error;
    engine::TexturePtr picture = engine::Texture::FromSurface(page.Canvas().Copy(error));
    if (picture) return writer_->Write(std::move(picture), file);
    engine::Log::Error("contact sheet: " + error);
    writeFailed_ = true;
}

void ContactSheet::Finish() {
    finished_ = true;
    canvas_->Wait();
    for (const std::string& reason : writer_->Finish()) {
        engine::Log::Error("contact sheet: " + reason);
        writeFailed_ = true;
    }
    // Every label of every screen against what is behind it, for review and for the tests.
    const fs::path report = outDir_ / "contrast.tsv";
    std::ofstream out(report);
    out << "language\tscreen\tlabel\tratio\trequired\tpasses\ttext\n" << contrast_.str();
    if (!out) {
        engine::Log::Error("contact sheet: cannot write " + report.string());
        writeFailed_ = true;
    }
    Localization::Instance->SetLanguage(languageBefore_);
    std::string failed;
    for (const std::string& name : failures_) failed += (failed.empty() ? "" : ", ") + name;
    engine::Log::Info("contact sheet: done in " + std::to_string(kLanguages.size()) + " languages" +
                      (failed.empty() ? "" : "; panels that did not build: " + failed));
    services_.app.Quit(writeFailed_ ? 1 : 0);
}

}  // namespace app
