// Runs the game binary's contact sheet into a temporary directory and looks at what it wrote.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 6> kLanguages{"en", "pt", "ms", "id", "th", "vi"};
// A blank picture is one flat colour; anything drawn gives far more than this.
constexpr size_t kMinColours = 8;

// Starts the game; its process id, or -1 when it could not be started.
pid_t StartGame(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(BP_BIN_DIR) + "/blockpath");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// The game's exit code, or -1 when it could not be started or did not exit normally.
int WaitGame(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunGame(std::vector<std::string> args) {
    return WaitGame(StartGame(std::move(args)));
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("blockpath-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Picture {
    int width = 0;
    int height = 0;
    size_t colours = 0;  // distinct colours on a coarse grid
};

Picture Look(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Picture picture{rgba->w, rgba->h, 0};
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 8) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 8) colours.insert(row[x]);
    }
    picture.colours = colours.size();
    SDL_FreeSurface(rgba);
    return picture;
}

std::set<std::string> PngNames(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(dir, ec))
        if (item.path().extension() == ".png") names.insert(item.path().filename().string());
    return names;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file below dir by its path relative to dir.
std::set<fs::path> FilesBelow(const fs::path& dir) {
    std::set<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dir))
        if (item.is_regular_file()) files.insert(fs::relative(item.path(), dir));
    return files;
}

// One run of the game writes every picture, so one test looks at all of them. A second run
// beside it, with the same options but on a save that has been played on, must write the
// very same files: neither the save, the time of day nor a draw left open may show through.
TEST(ContactSheetTest, WritesEveryLanguageAndTheArtSheet) {
    const fs::path dir = FreshDir("sheet");
    const fs::path out = dir / "out", again = dir / "again", playedSave = dir / "played";
    const fs::path script = dir / "play.txt";
    std::ofstream(script) << "prefs-set MoneyCount string 12.5\nprefs-set AmazonCount float 250\n";
    ASSERT_EQ(RunGame({"--headless", "--data", BP_DATA_DIR, "--save", playedSave.string(), "--script",
                       script.string()}),
              0);
    const std::string playedPrefs = Bytes(playedSave / "prefs.db"),
                      playedOrders = Bytes(playedSave / "Order.json");
    const pid_t second = StartGame({"--headless", "--data", BP_DATA_DIR, "--save", playedSave.string(),
                                    "--contact-sheet", again.string()});
    const int firstCode = RunGame({"--headless", "--data", BP_DATA_DIR, "--save", (dir / "save").string(),
                                   "--contact-sheet", out.string()});
    ASSERT_EQ(WaitGame(second), 0);
    ASSERT_EQ(firstCode, 0);

    const std::set<fs::path> written = FilesBelow(out);
    EXPECT_EQ(FilesBelow(again), written);
    for (const fs::path& file : written)
        EXPECT_TRUE(Bytes(out / file) == Bytes(again / file)) << file << " differs between two runs";
    // The sheet's pop-ups pay out and open orders; none of it may reach the player's save.
    EXPECT_TRUE(Bytes(playedSave / "prefs.db") == playedPrefs) << "the sheet wrote into the save's store";
    EXPECT_TRUE(Bytes(playedSave / "Order.json") == playedOrders) << "the sheet wrote into the save's orders";

    std::vector<fs::path> files{out / "art.png"};
    for (const char* language : kLanguages) {
        const std::set<std::string> panels = PngNames(out / language);
        EXPECT_FALSE(panels.empty()) << language;
        files.push_back(out / (std::string(language) + ".png"));
        for (const std::string& name : panels) files.push_back(out / language / name);
    }
    for (const fs::path& file : files) {
        const Picture picture = Look(file);
        EXPECT_EQ(picture.width, 1080) << file;
        EXPECT_EQ(picture.height, 1920) << file;
        EXPECT_GE(picture.colours, kMinColours) << file << " looks blank";
    }

    // Thai texts share no glyphs with English ones, so a sheet that never switched the
    // language would draw every Thai panel exactly as its English twin.
    int differing = 0;
    for (const std::string& name : PngNames(out / "en"))
        if (fs::exists(out / "th" / name) && Bytes(out / "en" / name) != Bytes(out / "th" / name))
            ++differing;
    EXPECT_GT(differing, 0);

    // The contrast report has every label of every screen, and every one of them reads
    // against what is behind it.
    std::ifstream report(out / "contrast.tsv");
    ASSERT_TRUE(report) << "no contrast report";
    std::string line;
    std::getline(report, line);
    EXPECT_EQ(line, "language\tscreen\tlabel\tratio\trequired\tpasses\ttext");
    std::set<std::string> languages;
    std::map<std::string, std::set<std::string>> screens;  // by language
    int loading = 0;
    while (std::getline(report, line)) {
        std::vector<std::string> field;
        for (size_t from = 0, tab = 0; tab != std::string::npos; from = tab + 1) {
            tab = line.find('\t', from);
            field.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
        }
        ASSERT_EQ(field.size(), 7u) << line;
        languages.insert(field[0]);
        screens[field[0]].insert(field[1]);
        EXPECT_EQ(field[5], "yes") << line;
        loading += field[1] == "LoadPanel";
    }
    for (const auto& [language, measured] : screens)
        EXPECT_EQ(measured, screens["en"]) << language << " measures the screens English does";
    EXPECT_EQ(languages.size(), kLanguages.size());
    EXPECT_GE(loading, static_cast<int>(kLanguages.size()) * 3) << "title, loading label and agreement line";
    fs::remove_all(dir);
}

TEST(ContactSheetFailureTest, AnOutputThatCannotBeCreatedFails) {
    const fs::path dir = FreshDir("sheet-blocked");
    std::ofstream(dir / "file") << "not a directory";
    const int code = RunGame({"--headless", "--data", BP_DATA_DIR, "--save", (dir / "save").string(),
                              "--contact-sheet", (dir / "file" / "out").string()});
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1) << "the game did not exit normally";
    fs::remove_all(dir);
}

}  // namespace
