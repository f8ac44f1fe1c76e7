/*
 * Drives the settings menu through its real buttons on a headless screen rig and checks what each
 * tap leaves behind: stored preferences, sprites, reports, sounds, vibrations and log lines. A
 * test opens the panel, taps nodes on it, then reads the recorded effects. The panel dies when it
 * closes while the preferences outlive it, so tests close and reopen it to tell saved state from
 * state held by the panel. A node pointer or reference taken from a panel must not be used after
 * that panel is closed.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "screens/FrontScreenRig.h"
#include "screens/MenuPanel.h"

namespace {

using screens::MenuPanel;

class MenuPanelTest : public screenstest::FrontScreenRig {
  protected:
    // Runs 0.6 s of frames after the request, then looks the panel up. The result is null when
    // nothing is loaded under that type or it is not a MenuPanel.
    MenuPanel* Open() {
        ui_.OpenUI(ui::QUITYPE::MenuPanel);
        Run(0.6f);
        return dynamic_cast<MenuPanel*>(ui_.Loaded(ui::QUITYPE::MenuPanel));
    }
    // Closes the panel, which destroys it, so the next Open builds a new one.
    void CloseMenu(MenuPanel* menu) {
        Tap(menu->closeBtn);
        Run(1.0f);
    }
    // Index 1 holds the "off" picture, which goes with a stored value of 1; a stored 0 means the
    // feature is on.
    static bool ShowsOff(engine::Node* toggle, const std::array<engine::TexturePtr, 2>& sprites) {
        return toggle->GetComponent<engine::Image>()->GetTexture() == sprites[1];
    }
    // Gives the developer code's digits their buttons: 1 sound, 2 shake, 3 music. Every other
    // character, '4' included, lands on emoji.
    engine::Node* Toggle(MenuPanel* menu, char digit) {
        switch (digit) {
            case '1':
                return menu->soundBtn;
            case '2':
                return menu->shakeBtn;
            case '3':
                return menu->musicBtn;
            default:
                return menu->emojiBtn;
        }
    }
    void TapCode(MenuPanel* menu, const std::string& code) {
        for (char digit : code) Tap(Toggle(menu, digit));
    }
};

TEST_F(MenuPanelTest, EachToggleFlipsItsKeyReportsAndKeepsItsStateForTheNextOpening) {
    struct Row {
        // Members are named by pointer-to-member, not by node, so the same rows work on the second
        // panel after the first is destroyed.
        engine::Node* MenuPanel::*button;
        std::array<engine::TexturePtr, 2> MenuPanel::*sprites;
        const PrefKey<int>& key;
        const char* report;
    };
    const Row rows[] = {
        {&MenuPanel::musicBtn, &MenuPanel::musicSprites, PrefKeys::Music, "c_setting eb_key1,1#"},
        {&MenuPanel::soundBtn, &MenuPanel::soundSprites, PrefKeys::Sound, "c_setting eb_key1,2#"},
        {&MenuPanel::shakeBtn, &MenuPanel::shakeSprites, PrefKeys::Shake, "c_setting eb_key1,3#"},
        {&MenuPanel::emojiBtn, &MenuPanel::emojiSprites, PrefKeys::Emoji, "c_setting eb_key1,4#"},
    };
    MenuPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    // If both pictures were the same texture, ShowsOff could not tell on from off.
    ASSERT_NE(menu->musicSprites[0], menu->musicSprites[1]);
    EXPECT_EQ(Sent().front(), "setting_show ");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.name);
        EXPECT_FALSE(ShowsOff(menu->*row.button, menu->*row.sprites));
        Tap(menu->*row.button);
        EXPECT_EQ(Get(prefs(), row.key), 1);
        EXPECT_TRUE(ShowsOff(menu->*row.button, menu->*row.sprites));
        EXPECT_EQ(Sent().back(), row.report);
    }
    // A new panel (as after a restart) shows what the store holds.
    CloseMenu(menu);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::MenuPanel));
    menu = Open();
    // The second pass starts from the stored 1s, so the same tap now has to bring each key back to
    // 0.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.name);
        EXPECT_TRUE(ShowsOff(menu->*row.button, menu->*row.sprites));
        Tap(menu->*row.button);
        EXPECT_EQ(Get(prefs(), row.key), 0);
        EXPECT_FALSE(ShowsOff(menu->*row.button, menu->*row.sprites));
    }
}

TEST_F(MenuPanelTest, TogglesTakeEffectAtOnce) {
    // Music must already be playing, or the silence after the first tap would prove nothing.
    audioManager_.PlayBGM();
    MenuPanel* menu = Open();
    Tap(menu->musicBtn);
    EXPECT_FALSE(audio_.IsMusicPlaying());
    Tap(menu->musicBtn);
    EXPECT_TRUE(audio_.IsMusicPlaying());

    // The click follows the flip: silent when sound was just turned off, heard when on.
    size_t before = Clicks();
    Tap(menu->soundBtn);
    EXPECT_EQ(Clicks(), before);
    Tap(menu->emojiBtn);  // any button is silent now
    EXPECT_EQ(Clicks(), before);
    Tap(menu->soundBtn);
    // Of the three taps since the count was taken, only this one clicks, because sound is on again
    // by the time the click is due.
    EXPECT_EQ(Clicks(), before + 1);

    // The strong shake cue is felt only when vibration was just turned on.
    Tap(menu->shakeBtn);
    EXPECT_TRUE(devices_.vibrations.empty());
    Tap(menu->shakeBtn);
    EXPECT_EQ(devices_.vibrations, std::vector<int>{10});
}

TEST_F(MenuPanelTest, TheCodeSwitchesDeveloperModeAndAWrongFirstTapNeedsANewPanel) {
    engine::Node* devTools = world_.Root().CreateChild("devTools");
    devTools->SetActive(false);
    // Registers the inactive node with the hub, so the test can see developer mode switch it on
    // and off.
    hub_.testPanel.push_back(devTools);
    MenuPanel* menu = Open();
    // A copy, because the panel that owns the string is closed further down while the code is
    // still needed.
    const std::string code = menu->m_password;
    // With an empty code, size() - 1 would wrap around and the later substr would throw.
    if (code.empty()) GTEST_SKIP() << "this build has no developer entrance";

    // All digits but the last must change nothing, which proves that the whole code is needed.
    TapCode(menu, code.substr(0, code.size() - 1));
    EXPECT_EQ(Get(prefs(), PrefKeys::ScreenRotation), 0);
    TapCode(menu, code.substr(code.size() - 1));
    EXPECT_EQ(Get(prefs(), PrefKeys::ScreenRotation), 1);
    EXPECT_TRUE(devTools->ActiveSelf());
    EXPECT_EQ(devices_.rotations, std::vector<bool>{true});
    EXPECT_EQ(Sent().back(), "developer_entrance ");
    // Every digit was a real toggle: each switch was tapped twice, so it is back on.
    for (const PrefKey<int>* key : {&PrefKeys::Music, &PrefKeys::Sound, &PrefKeys::Shake, &PrefKeys::Emoji})
        EXPECT_EQ(Get(prefs(), *key), 0) << key->name;

    // Typing the code again on the same panel switches the mode off, so a match has to clear what
    // was typed before.
    TapCode(menu, code);
    EXPECT_EQ(Get(prefs(), PrefKeys::ScreenRotation), 0);
    EXPECT_FALSE(devTools->ActiveSelf());
    EXPECT_EQ(devices_.rotations, (std::vector<bool>{true, false}));

    // One wrong first tap: the code typed after it never matches on this panel.
    Tap(code[0] == '1' ? menu->shakeBtn : menu->soundBtn);
    TapCode(menu, code);
    TapCode(menu, code);
    EXPECT_EQ(Get(prefs(), PrefKeys::ScreenRotation), 0);
    CloseMenu(menu);
    menu = Open();
    TapCode(menu, code);
    EXPECT_EQ(Get(prefs(), PrefKeys::ScreenRotation), 1);
    EXPECT_TRUE(devTools->ActiveSelf());
}

TEST_F(MenuPanelTest, ABuildWithoutACodeHasNoEntrance) {
    MenuPanel* menu = Open();
    // Emptying the code on the built panel lets this case run in every build. An empty code must
    // not count as matched by whatever has been typed.
    menu->m_password.clear();
    TapCode(menu, "31243124");
    TapCode(menu, "");
    EXPECT_EQ(Get(prefs(), PrefKeys::ScreenRotation), 0);
    EXPECT_TRUE(devices_.rotations.empty());
}

TEST_F(MenuPanelTest, LinksReportTheirButtonAndGoThroughTheSdk) {
    MenuPanel* menu = Open();
    // Filled after Open because it holds node pointers of this very panel.
    const struct {
        engine::Node* button;
        const char* report;
        const char* jump;
    } links[] = {{menu->intimityBtn, "c_setting eb_key1,5#", "SDK>>>>Jump2PrivacyCenter"},
                 {menu->clauseBtn, "c_setting eb_key1,6#", "SDK>>>>Jump2TermsUseCenter"},
                 {menu->informBtn, "c_setting eb_key1,7#", "SDK>>>>Jump2Email"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.report);
        const size_t clicks = Clicks();
        Tap(link.button);
        EXPECT_EQ(Sent().back(), link.report);
        EXPECT_TRUE(LogHas(link.jump));
        EXPECT_EQ(Clicks(), clicks + 1);
    }
    EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::MenuPanel));
}

TEST_F(MenuPanelTest, TheCloseButtonMovesDownByHalfTheNotch) {
    configSdk_.notch = 0;
    MenuPanel* menu = Open();
    Run(1.0f);
    const engine::Vec2 plain = menu->closeBtn->WorldPosition();
    EXPECT_TRUE(LogHas("刘海屏高度：0"));
    CloseMenu(menu);
    // Set before the second Open, so the new panel is laid out with it. A notch of 80 lowers the
    // button by 80 / 2 = 40, and the log names the halved value too.
    configSdk_.notch = 80;
    menu = Open();
    Run(1.0f);
    EXPECT_FLOAT_EQ(menu->closeBtn->WorldPosition().y, plain.y - 40);
    EXPECT_TRUE(LogHas("刘海屏高度：40"));
}

}  // namespace
