// Effects by name under the player's sound switch, and the music track, over the silent output.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "StorageTestDir.h"
#include "engine/Log.h"
#include "engine/audio/NullAudio.h"
#include "foundation/AudioManager.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefKeys.h"

namespace fs = std::filesystem;

namespace {

// The silent output only reads the header, so a header is a clip.
void WriteClip(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The size field and the literal's end are zero bytes or spaces, so the text looks shorter in
    // an editor than the 16 bytes it holds.
    static const char header[] = "RIFF\x24\0\0\0WAVEfmt ";
    // The length is taken with sizeof because the literal has zero bytes inside: a string-length
    // call would stop after five bytes. The minus one drops the terminator.
    std::ofstream(file, std::ios::binary).write(header, sizeof header - 1);
}

// Members are declared in dependency order: manager_ is built over audio_ and prefs_, so both must
// come before it. SetUp only lays out files; a test loads them itself, which lets some start with
// no clips.
class AudioManagerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = dir_.path() / "data";
        for (const char* name : {"click", "get dollar", "win"}) {
            WriteClip(data_ / AudioManager::kEffectsDir / (std::string(name) + ".wav"));
        }
        // These two writes rely on the effects directory that WriteClip has just created, since
        // ofstream makes no directories. One file has the right extension with bad content, the
        // other the wrong extension.
        std::ofstream(data_ / AudioManager::kEffectsDir / "broken.wav") << "not a sound";
        std::ofstream(data_ / AudioManager::kEffectsDir / "readme.txt") << "notes";
        WriteClip(data_ / AudioManager::kMusicFile);
        engine::Log::SetCapture(&log_);
    }
    // The capture holds a pointer to log_, so it is detached before the fixture's members are
    // destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }

    testutil::TempDir dir_;
    fs::path data_;
    engine::NullAudio audio_;
    MemoryPrefStore prefs_;
    AudioManager manager_{audio_, prefs_};
    std::string log_;
};

TEST_F(AudioManagerFixture, PackagedClipsAreAddressedByFileName) {
    manager_.LoadPackaged(data_);
    EXPECT_TRUE(manager_.HasClip("click"));
    EXPECT_TRUE(manager_.HasClip("get dollar"));
    EXPECT_TRUE(manager_.HasClip("win"));
    EXPECT_FALSE(manager_.HasClip("broken"));
    EXPECT_FALSE(manager_.HasClip("readme"));
    // A clip that fails to load is skipped without stopping the others, and its file name must
    // reach the log.
    EXPECT_NE(log_.find("broken.wav"), std::string::npos);
}

TEST_F(AudioManagerFixture, EffectsFollowTheSoundSwitchAndAlwaysLog) {
    manager_.LoadPackaged(data_);
    // Sound 0 is the audible setting: "get dollar" plays at 0 and not at 1, and 2 silences "win"
    // as well. Names match by exact case, so "Get Dollar" finds nothing.
    const struct {
        int sound;
        const char* name;
        bool plays;
    } cases[] = {{0, "get dollar", true},
                 {1, "get dollar", false},
                 {0, "no such clip", false},
                 {0, "Get Dollar", false},
                 {2, "win", false}};
    for (const auto& c : cases) {
        // The play count runs on across rows, so each row compares the difference.
        const long long before = audio_.PlayCount();
        log_.clear();
        Set(prefs_, PrefKeys::Sound, c.sound);
        manager_.PlaySFX(c.name, 0.3f);
        EXPECT_EQ(audio_.PlayCount() - before, c.plays ? 1 : 0) << c.name << " sound=" << c.sound;
        EXPECT_NE(log_.find(std::string("65Audio") + c.name), std::string::npos) << c.name;
    }
}

TEST_F(AudioManagerFixture, ANameKeepsItsFirstClip) {
    manager_.AddClip("click", data_ / AudioManager::kEffectsDir / "click.wav");
    manager_.AddClip("win", data_ / AudioManager::kEffectsDir / "win.wav");
    // Offers win.wav under a name already taken; click and win must still play different clips.
    manager_.AddClip("click", data_ / AudioManager::kEffectsDir / "win.wav");
    manager_.PlaySFX("click");
    manager_.PlaySFX("win");
    ASSERT_EQ(audio_.Played().size(), 2u);
    EXPECT_NE(audio_.Played()[0], audio_.Played()[1]);
}

TEST_F(AudioManagerFixture, MusicStopsAtOnceAndRestartsFromTheBeginning) {
    manager_.LoadPackaged(data_);
    manager_.PlayBGM();
    EXPECT_TRUE(manager_.IsMusicPlaying());
    manager_.StopBGM();
    EXPECT_FALSE(manager_.IsMusicPlaying());
    manager_.PlayBGM();
    EXPECT_TRUE(manager_.IsMusicPlaying());
    // Two starts show that the second PlayBGM began the track again instead of resuming it.
    EXPECT_EQ(audio_.MusicStarts(), 2);
}

TEST_F(AudioManagerFixture, MissingFilesLeaveTheGameSilentAndLogged) {
    manager_.LoadPackaged(dir_.path() / "nowhere");
    manager_.PlaySFX("click");
    manager_.PlayBGM();
    EXPECT_TRUE(audio_.Played().empty());
    EXPECT_FALSE(manager_.IsMusicPlaying());
    EXPECT_NE(log_.find("no sound effects"), std::string::npos);
    EXPECT_NE(log_.find("cannot load music"), std::string::npos);
}

}  // namespace
