// Runs the built game binary the way scripts and CI do.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when the command did not exit normally, so it cannot be mistaken for one of the
    // game's own codes.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class BlockpathCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp = std::make_unique<testutil::TempDir>();
        dir = temp->path();
        binary = fs::path(BP_BIN_DIR) / "blockpath";
        ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    }

    // Runs the game through the shell and waits for it to end. The prefix is put directly before
    // the quoted binary, so it needs its own trailing space, and args reach the shell as they are,
    // so callers quote the paths in them. Runs within one test share the save directory, but each
    // overwrites the captured output of the one before.
    RunResult Run(const std::string& args, const std::string& prefix = "") {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        const std::string command = prefix + "'" + binary.string() + "' --save '" + (dir / "save").string() +
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = engine::Files::Read(out).value_or("");
        r.err = engine::Files::Read(err).value_or("");
        return r;
    }

    // There is one script file per test directory, so a second call replaces the first script.
    fs::path Script(const std::string& text) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << text;
        return file;
    }

    std::unique_ptr<testutil::TempDir> temp;
    fs::path dir;
    fs::path binary;
};

TEST_F(BlockpathCliTest, HeadlessScreenshotShowsTheFrame) {
    const fs::path shot = dir / "frame.png";
    // The script has no quit: a headless run is expected to end with code 0 once its last command
    // is done.
    RunResult r = Run("--headless --seed 1 --script '" +
                      Script("wait 0.2\nscreenshot " + shot.string() + "\n").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha whatever the machine and the file's
    // own layout, so the pixel reads below can index bytes.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    // A drawn scene, not an empty canvas: opaque everywhere, with many colours.
    std::set<uint32_t> colours;
    bool opaque = true;
    for (int y = 0; y < image->h; y += 7) {
        // Rows are reached through pitch because a surface may pad them beyond width × 4 bytes.
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        // Every seventh pixel both ways gives 155 × 275 = 42625 samples, plenty to count colours
        // without visiting all two million pixels.
        for (int x = 0; x < image->w; x += 7) {
            const uint8_t* p = row + x * 4;
            opaque = opaque && p[3] == 255;
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    SDL_FreeSurface(image);
    EXPECT_TRUE(opaque);
    EXPECT_GT(colours.size(), 50u);
    // No temporary file may be left beside the finished screenshot.
    EXPECT_FALSE(fs::exists(shot.string() + ".tmp"));
}

TEST_F(BlockpathCliTest, TapOnAMissingNodeExitsThree) {
    RunResult r = Run("--headless --script '" +
                      Script("wait 0.1\n# try it\ntap-node NoSuchPanel/okBtn\nwait 1\n").string() + "'");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("script:3: no active node NoSuchPanel/okBtn"), std::string::npos) << r.err;
}

TEST_F(BlockpathCliTest, CommandLineErrorsAndInformation) {
    RunResult unknown = Run("--headless --frobnicate");
    // A bad command line exits with 2, while a script that cannot be read or carried out exits
    // with 3, so callers can tell them apart.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown option --frobnicate"), std::string::npos);
    EXPECT_NE(unknown.err.find("usage: blockpath"), std::string::npos);

    RunResult help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);

    RunResult version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(version.out.rfind("blockpath ", 0), 0u) << version.out;

    RunResult missing = Run("--headless --script '" + (dir / "absent.txt").string() + "'");
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("cannot read script"), std::string::npos);
}

TEST_F(BlockpathCliTest, DebugLogGoesToTheSaveDirectory) {
    RunResult r = Run("--headless --seed 42 --script '" + Script("quit\n").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A missing log reads as empty text, so the checks below fail with a message instead of on an
    // empty optional.
    const std::string log = engine::Files::Read(dir / "save" / "debug.log").value_or("");
    EXPECT_NE(log.find("seed 42"), std::string::npos) << log;
    EXPECT_NE(log.find("app: quit"), std::string::npos) << log;
}

TEST_F(BlockpathCliTest, WindowOpensUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The -a option makes xvfb-run pick a free display number, so parallel runs do not collide.
    // The tap lands in the middle of the 1080 × 1920 canvas.
    RunResult r = Run("--script '" + Script("wait 0.3\ntap 540 960\nquit\n").string() + "'", "xvfb-run -a ");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = engine::Files::Read(dir / "save" / "debug.log").value_or("");
    EXPECT_NE(log.find("app: renderer"), std::string::npos) << log;
    EXPECT_EQ(log.find("app: headless"), std::string::npos);
}

// With no display a windowed start says so and fails, instead of running with no window; a
// driver asked for by name is still taken.
TEST_F(BlockpathCliTest, AWindowWithoutADisplayFailsWithItsReason) {
    const std::string script = "--script '" + Script("wait 0.2\nquit\n").string() + "'";
    // SDL_VIDEODRIVER is removed as well, otherwise a value from the caller's environment could
    // pick a driver that needs no display.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    RunResult r = Run(script, noDisplay);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("no display to open the window on"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;

    // The assignment follows the -u options and is still read by env, which applies it after the
    // removals, so the offscreen driver is set.
    r = Run(script, noDisplay + "SDL_VIDEODRIVER=offscreen ");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// In a window the input method's candidate window follows the focused field's caret: it is
// placed again, further left, when the caret goes back to the start of the text.
TEST_F(BlockpathCliTest, TheCandidateWindowFollowsTheCaretInAWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // Typing moves the caret to the end of "abcdef" and HOME brings it back, with a wait after
    // each so that both positions can reach the log before quit.
    RunResult r = Run("--script '" +
                          Script("wait 8\nopen-panel RewardsPanel\nwait 1\nfocus-node inputField\n"
                                 "type abcdef\nwait 0.2\nkey HOME down\nkey HOME up\nwait 0.2\nquit\n")
                              .string() +
                          "'",
                      "xvfb-run -a ");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = engine::Files::Read(dir / "save" / "debug.log").value_or("");
    std::vector<int> xs;
    const std::string mark = "input: candidate window at ";
    // Collects the horizontal position from each matching log entry in order; atoi stops at the
    // first character that is not part of the number. Searching on from at + 1 keeps the loop from
    // finding the same entry again.
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        xs.push_back(std::atoi(log.c_str() + at + mark.size()));
    // Two placements are the least that can show a move: one after typing and one after HOME.
    ASSERT_GE(xs.size(), 2u) << log;
    EXPECT_LT(xs.back(), xs[xs.size() - 2]) << "after HOME the caret is at the text's start";
    // Also rules out 0, which atoi returns when no number follows the mark.
    EXPECT_GT(xs.back(), 0);
}

}  // namespace
