/*
 * Tests an audio front that accepts calls at once while the real output is opened by a worker and
 * handed over through the main thread's Loom queue. A recording output writes down what reaches
 * it, so the tests can tell what was replayed at the hand-over, what was dropped and which ids
 * were used. The hand-over only takes effect when the queue is drained, so a test has to drain it
 * after Start before expecting an output. The cases cover replay, a single opening on request, and
 * an output that arrives too late.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Loom.h"
#include "engine/audio/DeferredAudio.h"

namespace fs = std::filesystem;

namespace {

// An output that writes down what it is asked; it refuses clips whose name starts "refused".
class RecordingAudio final : public engine::Audio {
  public:
    // The shared flag outlives this object, so a test can see that the output was destroyed even
    // though it never held a pointer to it.
    explicit RecordingAudio(std::vector<std::string>& calls, std::shared_ptr<bool> gone = nullptr)
        : calls_(calls), gone_(std::move(gone)) {}
    ~RecordingAudio() override {
        if (gone_) *gone_ = true;
    }
    engine::ClipId LoadClip(const fs::path& file) override {
        calls_.push_back("load " + file.stem().string());
        if (file.stem().string().starts_with("refused")) return engine::kNoClip;
        // Ids count up from 100 and a refused clip uses none up: tone gets 100, and the next
        // accepted clip gets 101 even with a refusal between them.
        return 100 + next_++;
    }
    void PlayClip(engine::ClipId clip, float) override { calls_.push_back("play " + std::to_string(clip)); }
    bool LoadMusic(const fs::path& file) override {
        calls_.push_back("music " + file.stem().string());
        return true;
    }
    void PlayMusic(float volume) override {
        playing_ = true;
        // std::to_string gives six decimals, so 0.5 becomes "0.500000" and is cut to "0.5".
        calls_.push_back("play-music " + std::to_string(volume).substr(0, 3));
    }
    void StopMusic() override { playing_ = false; }
    bool IsMusicPlaying() const override { return playing_; }
    void Pause() override { calls_.push_back("pause"); }
    void Resume() override { calls_.push_back("resume"); }

  private:
    std::vector<std::string>& calls_;
    std::shared_ptr<bool> gone_;
    int next_ = 0;
    bool playing_ = false;
};

void WriteWaveHeader(const fs::path& file) {
    static constexpr char kHeader[] = "RIFF\x24\0\0\0WAVEfmt ";
    // The length comes from sizeof less the terminator, 16 bytes, because the zeros inside the
    // header would make a string function stop after 5.
    std::ofstream(file, std::ios::binary).write(kHeader, sizeof kHeader - 1);
}

class DeferredAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bp_deferred_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const char* name : {"tone.wav", "refused.wav", "music.wav", "late.wav"})
            WriteWaveHeader(dir_ / name);
        std::ofstream(dir_ / "broken.wav") << "not a sound";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Drains the main-thread queue until the output has taken over (or a generous time passed).
    static void WaitForOutput(engine::DeferredAudio& audio) {
        // Up to 2000 rounds of at least 1 ms each. It gives up silently, so callers assert
        // HasOutput afterwards.
        for (int i = 0; i < 2000 && !audio.HasOutput(); ++i) {
            engine::Loom::Current().Drain(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fs::path dir_;
};

TEST_F(DeferredAudioTest, TheOpenedOutputGetsWhatWasAskedBeforeItArrivedAndKeepsTheIds) {
    std::vector<std::string> calls;
    std::promise<void> release;
    // A shared_future can be captured by copy in the opener, which a plain future cannot.
    std::shared_future<void> released = release.get_future().share();
    engine::DeferredAudio audio([&calls, released]() -> std::unique_ptr<engine::Audio> {
        // Holds the worker here until the test releases it, so every call made before set_value
        // surely comes before the output exists.
        released.wait();
        return std::make_unique<RecordingAudio>(calls);
    });
    audio.Start();

    const engine::ClipId tone = audio.LoadClip(dir_ / "tone.wav");
    EXPECT_EQ(audio.LoadClip(dir_ / "broken.wav"), engine::kNoClip);
    // The file's header is acceptable, so an id is given out now; that the output refuses the clip
    // only shows after the hand-over.
    const engine::ClipId refused = audio.LoadClip(dir_ / "refused.wav");
    EXPECT_NE(tone, engine::kNoClip);
    EXPECT_NE(refused, engine::kNoClip);
    EXPECT_TRUE(audio.LoadMusic(dir_ / "music.wav"));
    audio.PlayMusic(0.5f);
    audio.Pause();
    audio.PlayClip(tone, 1.0f);  // before the device: not heard
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.HasOutput());

    release.set_value();
    WaitForOutput(audio);
    ASSERT_TRUE(audio.HasOutput());
    // Loads, music and the paused state are replayed, but the clip played early is left out: a
    // short effect heard late would be out of place.
    EXPECT_EQ(calls, (std::vector<std::string>{"load tone", "load refused", "music music", "play-music 0.5",
                                               "pause"}));
    EXPECT_TRUE(audio.IsMusicPlaying());

    calls.clear();
    audio.Resume();
    audio.PlayClip(tone, 1.0f);
    audio.PlayClip(refused, 1.0f);  // the output could not load it: nothing to play
    const engine::ClipId late = audio.LoadClip(dir_ / "late.wav");
    audio.PlayClip(late, 1.0f);
    // The caller keeps using the ids it got before the hand-over, and they arrive as the output's
    // own: tone as 100, late as 101. The refused clip leaves no entry at all.
    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "play 100", "load late", "play 101"}));
}

// The device opens once the game says so (after its first frame), and only once.
TEST_F(DeferredAudioTest, OpensTheDeviceOnlyWhenStartedAndOnce) {
    std::vector<std::string> calls;
    // Atomic because the opener may run on the worker while the test thread reads the count.
    std::atomic<int> opened{0};
    engine::DeferredAudio audio([&calls, &opened]() -> std::unique_ptr<engine::Audio> {
        ++opened;
        return std::make_unique<RecordingAudio>(calls);
    });
    const engine::ClipId tone = audio.LoadClip(dir_ / "tone.wav");
    // Gives an opening that began too early time to show itself before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine::Loom::Current().Drain(0.0);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(audio.HasOutput());

    audio.Start();
    WaitForOutput(audio);
    ASSERT_TRUE(audio.HasOutput());
    audio.Start();
    audio.PlayClip(tone, 1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"load tone", "play 100"}));
}

TEST_F(DeferredAudioTest, AnOutputArrivingAfterTheAudioIsGoneIsDroppedUntouched) {
    std::vector<std::string> calls;
    auto gone = std::make_shared<bool>(false);
    {
        engine::DeferredAudio audio([&calls, gone]() -> std::unique_ptr<engine::Audio> {
            return std::make_unique<RecordingAudio>(calls, gone);
        });
        audio.Start();
        audio.LoadClip(dir_ / "tone.wav");
    }  // waits for the worker, whose hand-over is still queued
    // Runs the hand-over after its receiver is gone. It must notice that and destroy the output
    // without replaying the load of tone, so the journal stays empty.
    engine::Loom::Current().Drain(0.0);
    EXPECT_TRUE(*gone);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
