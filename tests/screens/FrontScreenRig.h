#pragma once
// The settings and rating pop-ups over the flow rig, with an audio output that records what it plays, a
// vibrator and an orientation that count what they are asked, and the log captured.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/NullAudio.h"
#include "engine/gfx/Button.h"
#include "flow/FlowRig.h"
#include "foundation/AudioManager.h"
#include "screens/ScreensSetup.h"

namespace screenstest {

class FrontScreenRig : public flowtest::FlowRig {
  protected:
    // The screens are built from the art of the build's data directory, so toggles and
    // stars show real, distinct pictures.
    void InstallPanels() override {
        screens::InstallScreens(art_, [] {});
        for (const char* kind : {"MenuPanel", "FiveStarPanel"})
            assets_.RegisterPanel(
                kind, [this, kind](engine::Node& parent) { return art_.BuildPanel(kind, parent); });
    }
    void SetUp() override {
        FlowRig::SetUp();
        audioManager_.AddClip("click", std::filesystem::path(BP_DATA_DIR) / "Sound/Effects/click.wav");
        audioManager_.SetMusic(std::filesystem::path(BP_DATA_DIR) / "Sound/Music/BGM.wav");
        AudioManager::Instance = &audioManager_;
        game::GamePorts ports = hub_.Ports();
        ports.vibrator = &devices_;
        ports.orientation = &devices_;
        hub_.BindPorts(ports);
        engine::Log::SetCapture(&log_);
    }
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        AudioManager::Instance = nullptr;
        FlowRig::TearDown();
    }

    static void Tap(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }
    size_t Clicks() const { return static_cast<size_t>(audio_.PlayCount()); }
    // The analytics lines sent so far as "name expands".
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (const std::string& line : sdk_.sdk.fake->tracked)
            lines.push_back(line.substr(line.find(' ') + 1));
        return lines;
    }
    bool LogHas(const std::string& line) const { return log_.find(line) != std::string::npos; }

    struct Devices : game::DefaultPorts {
        void Vibrate(int strength) override { vibrations.push_back(strength); }
        void SetFollowRotation(bool follow) override { rotations.push_back(follow); }
        std::vector<int> vibrations;
        std::vector<bool> rotations;
    };

    engine::Assets art_{BP_DATA_DIR};
    engine::NullAudio audio_;
    AudioManager audioManager_{audio_, prefs()};
    Devices devices_;
    std::string log_;
};

}  // namespace screenstest
