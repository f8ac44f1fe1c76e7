/*
 * Checks the audio outputs against small WAV files written to a temporary directory for each test.
 * The silent output must validate files and keep a bounded play history, while the SDL output runs
 * on the dummy driver, so channels and music can be observed without a sound card. The fixture
 * also captures the engine log, which serves both as something to assert on and as the message
 * when a step fails. The last cases cover a machine where no device opens and the headless choice
 * of output.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlAudio.h"

namespace fs = std::filesystem;

namespace {

// Writes the bytes in host order, which matches WAV's little-endian fields on a little-endian
// machine.
void Put32(std::ofstream& out, uint32_t v) {
    out.write(reinterpret_cast<const char*>(&v), 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    out.write(reinterpret_cast<const char*>(&v), 2);
}

// A mono 16-bit sine of the given length.
void WriteTone(const fs::path& file, double seconds) {
    const uint32_t rate = 44100;
    const auto count = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus 2 per sample.
    // For 0.5 s that is 22050 samples, so 36 + 44100 = 44136.
    Put32(out, 36 + count * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format tag 1 means uncompressed PCM; the 1 after it is the channel count.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    // Bytes per second: 44100 frames of 2 bytes give 88200. The 2 and 16 that follow are bytes per
    // frame and bits per sample.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, count * 2);
    for (uint32_t i = 0; i < count; ++i) {
        // About 421 Hz (0.06 × 44100 / 2π) at a quarter of full scale. The value goes through
        // int16_t first because converting a negative double straight to an unsigned type is
        // undefined.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
    }
}

class AudioFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("bp_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        WriteTone(dir_ / "tone.wav", 0.5);
        WriteTone(dir_ / "music.wav", 2.0);
        std::ofstream(dir_ / "broken.wav") << "not a sound";
        engine::Log::SetCapture(&log_);
    }
    void TearDown() override {
        // The capture points at a member of this fixture, so it must be dropped before the fixture
        // is destroyed.
        engine::Log::SetCapture(nullptr);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string log_;
};

TEST_F(AudioFiles, NullAudioChecksFilesAndTracksPlayback) {
    engine::NullAudio audio;
    const engine::ClipId tone = audio.LoadClip(dir_ / "tone.wav");
    EXPECT_NE(tone, engine::kNoClip);
    EXPECT_EQ(audio.LoadClip(dir_ / "broken.wav"), engine::kNoClip);
    EXPECT_EQ(audio.LoadClip(dir_ / "missing.wav"), engine::kNoClip);
    EXPECT_NE(log_.find("missing.wav"), std::string::npos);

    audio.PlayClip(tone, 1.0f);
    audio.PlayClip(engine::kNoClip, 1.0f);
    // An id that was never handed out. Like kNoClip it must be ignored, neither listed nor
    // counted.
    audio.PlayClip(tone + 7, 1.0f);
    EXPECT_EQ(audio.Played(), std::vector<engine::ClipId>{tone});
    EXPECT_EQ(audio.PlayCount(), 1);

    audio.PlayMusic(1.0f);  // nothing loaded yet
    EXPECT_FALSE(audio.IsMusicPlaying());
    ASSERT_TRUE(audio.LoadMusic(dir_ / "music.wav"));
    audio.PlayMusic(1.0f);
    audio.PlayMusic(1.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Playing while already playing counts as a new start, so two calls give 2.
    EXPECT_EQ(audio.MusicStarts(), 2);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// A headless soak plays hundreds of clips a level: the history keeps the newest, not all.
TEST_F(AudioFiles, NullAudioForgetsOldClipsButCountsThemAll) {
    engine::NullAudio audio;
    const engine::ClipId a = audio.LoadClip(dir_ / "tone.wav");
    const engine::ClipId b = audio.LoadClip(dir_ / "music.wav");
    ASSERT_NE(b, engine::kNoClip);
    constexpr long long kPlays = 100000;
    // The pattern b, a, a repeats every three plays, so a history shifted by one or two places
    // would not match below.
    for (long long i = 0; i < kPlays; ++i) audio.PlayClip(i % 3 == 0 ? b : a, 1.0f);
    EXPECT_EQ(audio.PlayCount(), kPlays);
    const std::vector<engine::ClipId>& recent = audio.Played();
    EXPECT_GE(recent.size(), engine::NullAudio::kRecentClips);
    // The upper bound of twice kRecentClips leaves room to trim old entries in batches instead of
    // on every play.
    EXPECT_LT(recent.size(), 2 * engine::NullAudio::kRecentClips);
    // The newest stay, in order: play i is at recent[size - (kPlays - i)].
    for (size_t k = 0; k < recent.size(); ++k) {
        // The last entry, k = size - 1, maps to play 99999, which is divisible by 3 and so must be
        // b.
        const long long i = kPlays - static_cast<long long>(recent.size() - k);
        ASSERT_EQ(recent[k], i % 3 == 0 ? b : a) << "play " << i;
    }
}

// The real mixer on SDL's dummy driver: no sound card needed, channels still run.
class SdlMixer : public AudioFiles {
  protected:
    void SetUp() override {
        AudioFiles::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver variable has to be set before this call, since SDL reads it when its audio
        // subsystem starts.
        ASSERT_TRUE(audio_.Open()) << log_;
    }
    engine::SdlAudio audio_;
};

TEST_F(SdlMixer, PlaysClipsAndKeepsTheNewestWhenChannelsRunOut) {
    const engine::ClipId tone = audio_.LoadClip(dir_ / "tone.wav");
    ASSERT_NE(tone, engine::kNoClip) << log_;
    EXPECT_EQ(audio_.LoadClip(dir_ / "broken.wav"), engine::kNoClip);

    audio_.PlayClip(tone, 1.0f);
    EXPECT_EQ(audio_.PlayingChannels(), 1);
    for (int i = 0; i < 40; ++i) audio_.PlayClip(tone, 1.0f);
    // 41 plays of a half-second tone overlap, but the count stops at 16: a full mixer does not
    // grow.
    EXPECT_EQ(audio_.PlayingChannels(), 16);
}

TEST_F(SdlMixer, MusicLoopsUntilStoppedAndRestarts) {
    EXPECT_FALSE(audio_.LoadMusic(dir_ / "missing.wav"));
    audio_.PlayMusic(1.0f);
    EXPECT_FALSE(audio_.IsMusicPlaying());

    ASSERT_TRUE(audio_.LoadMusic(dir_ / "music.wav")) << log_;
    audio_.PlayMusic(1.0f);
    EXPECT_TRUE(audio_.IsMusicPlaying());
    audio_.Pause();
    audio_.Resume();
    EXPECT_TRUE(audio_.IsMusicPlaying());
    audio_.StopMusic();
    EXPECT_FALSE(audio_.IsMusicPlaying());
    audio_.PlayMusic(1.0f);
    EXPECT_TRUE(audio_.IsMusicPlaying());
}

// Where no device opens, the mixer and the libraries it brings are never linked in.
TEST(SdlAudioWithoutDevice, NeverLinksTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("ALSA_CONFIG_PATH", "/dev/null", 1);  // no card configured, whatever the machine has
    engine::SdlAudio audio;
    if (audio.Open()) GTEST_SKIP() << "a device opened here";
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so the check
    // cannot load it itself. A handle that does come back holds a reference, hence the dlclose.
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(mixer, nullptr);
    if (mixer) dlclose(mixer);
}

TEST(CreateAudio, HeadlessIsSilent) {
    auto audio = engine::CreateAudio(true);
    EXPECT_NE(dynamic_cast<engine::NullAudio*>(audio.get()), nullptr);
}

}  // namespace
