/*
 * Runs the settings pop-up, whose toggles keep no state of their own: the preferences hold it,
 * with 0 as on and any other value as off. OnEnter attaches the listeners, draws the toggles from
 * the preferences and starts the opening animation. A toggle tap reports itself, flips its
 * preference, redraws the picture and passes a digit to Input, which compares the digits so far
 * with the build's code. Link taps report themselves and open an SDK page.
 */
#include "screens/MenuPanel.h"

#include "engine/gfx/Button.h"
#include "engine/gfx/Image.h"
#include "foundation/AudioManager.h"
#include "foundation/PrefKeys.h"
#include "game/GameManager.h"
#include "screens/Notch.h"
#include "screens/ScreenSounds.h"
#include "sdk/QGF/QSDKManager.h"
#include "sdk/analy/BuryPoint.h"
#include "ui/PanelAni.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace screens {

namespace {

constexpr std::string_view kPanel = "MenuPanel";

game::GameManager* Hub() {
    return ui::Required<game::GameManager>(kPanel);
}

// Toggles report 1 to 4 (music, sound, vibration, emoji) and links 5 to 7. These numbers differ
// from the digits given to Input, where music is 3 and sound is 1.
void Report(int button) {
    if (auto* bury = sdk::analy::BuryPoint::Instance) bury->CSetting(button);
}

// Flips a 0/1 switch and returns the new value.
int Flip(PrefStore& prefs, const PrefKey<int>& key) {
    // Any non-zero value counts as off, so a stray 5 becomes 0 and the next flip gives 1.
    const int value = Get(prefs, key) != 0 ? 0 : 1;
    Set(prefs, key, value);
    return value;
}

}  // namespace

void MenuPanel::OnEnter() {
    Bind();
    QUIBase::OnEnter();
    Init();
    ui::PanelAni::OpenAni1(bg, mask, closeBtn);
}

// The position in this table is the slot in listeners_, and Unbind repeats the same order. A new
// button must go in the same place in both, and the array sizes must grow with it.
void MenuPanel::Bind() {
    const std::array<std::pair<engine::Node*, void (MenuPanel::*)()>, 8> handlers{{
        {closeBtn, &MenuPanel::Close},
        {emojiBtn, &MenuPanel::EmojiToggle},
        {shakeBtn, &MenuPanel::ShakeToggle},
        {musicBtn, &MenuPanel::MusicToggle},
        {soundBtn, &MenuPanel::SoundToggle},
        {intimityBtn, &MenuPanel::Intimity},
        {clauseBtn, &MenuPanel::Clause},
        {informBtn, &MenuPanel::Inform},
    }};
    for (size_t i = 0; i < handlers.size(); ++i) {
        // Copied out so that the listener owns its method pointer; the table itself is gone once
        // Bind returns.
        auto handler = handlers[i].second;
        if (auto* button = ui::RequiredComponent<engine::Button>(handlers[i].first, kPanel))
            listeners_[i] = button->AddListener([this, handler] { (this->*handler)(); });
    }
}

void MenuPanel::Unbind() {
    const std::array<engine::Node*, 8> buttons{closeBtn, emojiBtn,    shakeBtn,  musicBtn,
                                               soundBtn, intimityBtn, clauseBtn, informBtn};
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* button = buttons[i]->GetComponent<engine::Button>()) button->RemoveListener(listeners_[i]);
}

void MenuPanel::Init() {
    if (auto* bury = sdk::analy::BuryPoint::Instance) bury->SettingShow();
    ShowToggles();
    Adaptive();
}

void MenuPanel::ShowToggles() {
    game::GameManager* hub = Hub();
    // Without a hub the toggles keep the picture they were built with.
    if (!hub) return;
    PrefStore& prefs = hub->Prefs();
    ShowToggle(musicBtn, musicSprites, Get(prefs, PrefKeys::Music));
    ShowToggle(soundBtn, soundSprites, Get(prefs, PrefKeys::Sound));
    ShowToggle(shakeBtn, shakeSprites, Get(prefs, PrefKeys::Shake));
    ShowToggle(emojiBtn, emojiSprites, Get(prefs, PrefKeys::Emoji));
}

void MenuPanel::ShowToggle(engine::Node* button, const std::array<engine::TexturePtr, 2>& sprites,
                           int value) {
    // A value outside 0/1 written by an older build shows as off, as the switches read it.
    if (auto* image = button->GetComponent<engine::Image>()) image->SetTexture(sprites[value != 0 ? 1 : 0]);
}

void MenuPanel::Adaptive() {
    // The shift is relative to the current position, so this should run once per opening; a second
    // call would lower the button again.
    MoveBelowNotch(closeBtn);
}

void MenuPanel::Close() {
    // The panel stays on screen during the closing animation, and this stops a second tap from
    // starting another one.
    if (closing_) return;
    closing_ = true;
    PlayClick();
    ui::PanelAni::CloseAni1(
        bg, mask, [this] { Unbind(); },
        [] {
            if (game::GameManager* hub = Hub()) hub->UI().CloseUI(ui::QUITYPE::MenuPanel);
        },
        closeBtn);
}

void MenuPanel::MusicToggle() {
    game::GameManager* hub = Hub();
    if (!hub) return;
    Report(1);
    PlayClick();
    const int value = Flip(hub->Prefs(), PrefKeys::Music);
    ShowToggle(musicBtn, musicSprites, value);
    if (AudioManager* audio = AudioManager::Instance) {
        // The value is the new one, where 1 means off, so the music stops on 1 and starts on 0.
        if (value == 1)
            audio->StopBGM();
        else
            audio->PlayBGM();
    }
    Input(3);
}

void MenuPanel::SoundToggle() {
    game::GameManager* hub = Hub();
    if (!hub) return;
    Report(2);
    const int value = Flip(hub->Prefs(), PrefKeys::Sound);
    ShowToggle(soundBtn, soundSprites, value);
    // After the flip, so only turning sound on is heard.
    PlayClick();
    Input(1);
}

void MenuPanel::ShakeToggle() {
    game::GameManager* hub = Hub();
    if (!hub) return;
    Report(3);
    PlayClick();
    ShowToggle(shakeBtn, shakeSprites, Flip(hub->Prefs(), PrefKeys::Shake));
    // Felt only when vibration was just turned on.
    hub->TriggerShake(true);
    Input(2);
}

void MenuPanel::EmojiToggle() {
    game::GameManager* hub = Hub();
    if (!hub) return;
    Report(4);
    PlayClick();
    ShowToggle(emojiBtn, emojiSprites, Flip(hub->Prefs(), PrefKeys::Emoji));
    Input(4);
}

void MenuPanel::Intimity() {
    PlayClick();
    Report(5);
    if (auto* sdk = QGF::QSDKManager::Instance) sdk->Jump2PrivacyCenter("");
}

void MenuPanel::Clause() {
    PlayClick();
    Report(6);
    if (auto* sdk = QGF::QSDKManager::Instance) sdk->Jump2TermsUse("");
}

void MenuPanel::Inform() {
    PlayClick();
    Report(7);
    if (auto* sdk = QGF::QSDKManager::Instance) sdk->Jump2Email("");
}

void MenuPanel::Input(int index) {
    // A build without a code has no entrance.
    if (m_password.empty()) return;
    // Digits add up over the life of the panel: music then sound gives "31". The whole string must
    // equal the code, so an extra tap beforehand prevents a match until the panel is built again.
    m_input += static_cast<char>('0' + index);
    if (m_input != m_password) return;
    AutoRotation();
    // Starting from empty lets the same sequence be entered again, which switches the mode back.
    m_input.clear();
}

void MenuPanel::AutoRotation() {
    if (auto* bury = sdk::analy::BuryPoint::Instance) bury->DeveloperEntrance();
    game::GameManager* hub = Hub();
    if (!hub) return;
    // A stored 0 means the mode is off, so this call turns it on: rotation is followed, 1 is
    // stored and the test nodes appear. The next call reverses all three.
    const bool developer = Get(hub->Prefs(), PrefKeys::ScreenRotation) == 0;
    hub->Ports().orientation->SetFollowRotation(developer);
    Set(hub->Prefs(), PrefKeys::ScreenRotation, developer ? 1 : 0);
    for (engine::Node* node : hub->testPanel)
        if (node) node->SetActive(developer);
}

}  // namespace screens
