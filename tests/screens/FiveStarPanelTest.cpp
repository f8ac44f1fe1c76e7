/*
 * Drives the rating pop-up through showing, star taps, its two follow-up buttons and closing, then
 * checks when the settlement asks for it. The tests read results from three places: the
 * preferences, the last analytics line sent and the captured log. Closing normally starts the next
 * level, so tests that only want the pop-up gone set NoJump just before the tap; closing uses that
 * mark up, so it has to be set again each time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "screens/FiveStarPanel.h"
#include "screens/FrontScreenRig.h"
#include "settlement/HandOver.h"

namespace {

using screens::FiveStarPanel;

class FiveStarPanelTest : public screenstest::FrontScreenRig {
  protected:
    // Runs 0.6 s after opening so that the pop-up is settled before its stars and buttons are
    // used.
    FiveStarPanel* Show() {
        ui_.OpenUI(ui::QUITYPE::FiveStarPanel);
        Run(0.6f);
        return dynamic_cast<FiveStarPanel*>(ui_.Loaded(ui::QUITYPE::FiveStarPanel));
    }
    static int Filled(FiveStarPanel* prompt) {
        int filled = 0;
        // A star counts as filled when its first child has grown to nearly full scale; 0.99 leaves
        // room for rounding at the end of the animation.
        for (engine::Node* star : prompt->stars) filled += star->Child(0)->LocalScale().x > 0.99f ? 1 : 0;
        return filled;
    }
};

// One more showing would overflow the int, so the counter has to stay at its maximum, and the
// report carries that same value.
TEST_F(FiveStarPanelTest, AShowingCountAtTheMaximumStaysThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Set(prefs(), PrefKeys::ShowFiveStarTimer, kMax);
    ASSERT_NE(Show(), nullptr);
    EXPECT_EQ(Get(prefs(), PrefKeys::ShowFiveStarTimer), kMax);
    EXPECT_EQ(Sent().back(), "rate_show eb_key1," + std::to_string(kMax) + "#");
}

TEST_F(FiveStarPanelTest, EveryShowingCountsBeforeItIsReported) {
    // The second round reopens the pop-up after a close, so it also checks that stars, finger hint
    // and buttons are back in their starting state.
    for (int showing = 1; showing <= 2; ++showing) {
        FiveStarPanel* prompt = Show();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(Get(prefs(), PrefKeys::ShowFiveStarTimer), showing);
        EXPECT_EQ(Sent().back(), "rate_show eb_key1," + std::to_string(showing) + "#");
        EXPECT_TRUE(prompt->fingerRec->ActiveSelf());
        EXPECT_FALSE(prompt->evaluateBtn->ActiveSelf());
        EXPECT_FALSE(prompt->feedBookBtn->ActiveSelf());
        EXPECT_EQ(Filled(prompt), 0);
        Set(prefs(), PrefKeys::NoJump, 1);
        Tap(prompt->closeBtn);
        Run(1.0f);
    }
}

TEST_F(FiveStarPanelTest, TheFirstStarTapDecidesAndLaterTapsChangeNothing) {
    // The index counts from 0, so only the fifth star (index 4) leads to the rating button; the
    // fourth still leads to feedback.
    const struct {
        int index;
        bool rateUs;
    } cases[] = {{0, false}, {2, false}, {3, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        FiveStarPanel* prompt = Show();
        Tap(prompt->stars[c.index]);
        Run(0.5f);
        EXPECT_EQ(Filled(prompt), c.index + 1);
        EXPECT_EQ(prompt->evaluateBtn->ActiveSelf(), c.rateUs);
        EXPECT_EQ(prompt->feedBookBtn->ActiveSelf(), !c.rateUs);
        EXPECT_FALSE(prompt->fingerRec->ActiveSelf());
        // Each pass is one more showing, so the count is read back instead of being fixed.
        const std::string count = std::to_string(Get(prefs(), PrefKeys::ShowFiveStarTimer));
        EXPECT_EQ(Sent().back(),
                  "rate_rate eb_key1," + std::to_string(c.index + 1) + "#eb_key2," + count + "#");

        const size_t sent = Sent().size();
        // The second tap goes to the opposite end: after star 1 it hits star 5, and after star 5
        // it hits star 1. If it were accepted, both the fill and the offered button would change.
        Tap(prompt->stars[c.index == 4 ? 0 : 4]);
        Run(0.5f);
        EXPECT_EQ(Sent().size(), sent);
        EXPECT_EQ(Filled(prompt), c.index + 1);
        EXPECT_EQ(prompt->evaluateBtn->ActiveSelf(), c.rateUs);
        Set(prefs(), PrefKeys::NoJump, 1);
        Tap(prompt->closeBtn);
        Run(1.0f);
    }
}

TEST_F(FiveStarPanelTest, RatingOrFeedbackMarksThePlayerAndJumpsThroughTheSdk) {
    // The button is held as a pointer to member, so each row can name its field before any panel
    // exists.
    const struct {
        int star;
        engine::Node* FiveStarPanel::*button;
        const char* report;
        const char* jump;
    } cases[] = {{4, &FiveStarPanel::evaluateBtn, "rate_evaluation eb_key1,1#", "SDK>>>>Jump2GpMark"},
                 {1, &FiveStarPanel::feedBookBtn, "rate_feedback eb_key1,1#", "SDK>>>>Jump2Email"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        Set(prefs(), PrefKeys::IsScore, 0);
        // Reset so that both rows report showing 1; without it the second row would report 2.
        Set(prefs(), PrefKeys::ShowFiveStarTimer, 0);
        FiveStarPanel* prompt = Show();
        Tap(prompt->stars[c.star]);
        Tap(prompt->*c.button);
        EXPECT_EQ(Get(prefs(), PrefKeys::IsScore), 1);
        EXPECT_EQ(Sent().back(), c.report);
        EXPECT_TRUE(LogHas(c.jump));
        Run(1.0f);
        // Jumping out does not close the pop-up; the player returns to it and closes it by hand.
        EXPECT_TRUE(ui_.IsVisible(ui::QUITYPE::FiveStarPanel));
        Set(prefs(), PrefKeys::NoJump, 1);
        Tap(prompt->closeBtn);
        Run(1.0f);
    }
}

TEST_F(FiveStarPanelTest, ClosingStartsTheNextLevelUnlessNoJumpIsSet) {
    StartAt(5);
    FiveStarPanel* prompt = Show();
    Tap(prompt->closeBtn);
    Tap(prompt->closeBtn);  // a second tap while it closes does nothing more
    Run(1.0f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::FiveStarPanel));
    // Two taps on close move from level 5 to 6, not to 7. Closing alone does not mark the player
    // as having rated.
    EXPECT_EQ(hub_.levelIndex, 6);
    EXPECT_EQ(Get(prefs(), PrefKeys::IsScore), 0);
    EXPECT_EQ(Sent().back(), "rate_close eb_key1,2#eb_key2,1#");

    Set(prefs(), PrefKeys::NoJump, 1);
    prompt = Show();
    Tap(prompt->closeBtn);
    Run(1.0f);
    EXPECT_FALSE(ui_.IsVisible(ui::QUITYPE::FiveStarPanel));
    EXPECT_EQ(hub_.levelIndex, 6);
    // The mark is cleared by the close it suppressed, so it holds back one level change only.
    EXPECT_EQ(Get(prefs(), PrefKeys::NoJump), 0);
}

TEST_F(FiveStarPanelTest, TheSettlementAsksOnLevelsTwoFiveAndTenUntilThePlayerRated) {
    configSdk_.rateOpen = true;
    // Sets the level, runs the settlement's decision and tells whether the prompt opened. An
    // opened prompt is closed again with NoJump, so the next call starts without it on screen.
    const auto asks = [this](int level) {
        hub_.levelIndex = level;
        settlement::RatingOrNextLevel(hub_);
        const bool shown = ui_.IsVisible(ui::QUITYPE::FiveStarPanel);
        if (shown) {
            Set(prefs(), PrefKeys::NoJump, 1);
            Tap(dynamic_cast<FiveStarPanel*>(ui_.Loaded(ui::QUITYPE::FiveStarPanel))->closeBtn);
        }
        Run(1.5f);
        return shown;
    };
    for (int level = 1; level <= 11; ++level)
        EXPECT_EQ(asks(level), level == 2 || level == 5 || level == 10) << "level " << level;
    // Three showings in eleven levels, one each for 2, 5 and 10.
    EXPECT_EQ(Get(prefs(), PrefKeys::ShowFiveStarTimer), 3);

    // The two conditions are switched off one at a time: first rated with the prompt enabled, then
    // unrated with it disabled.
    Set(prefs(), PrefKeys::IsScore, 1);
    for (int level : {2, 5, 10}) EXPECT_FALSE(asks(level)) << "rated, level " << level;
    Set(prefs(), PrefKeys::IsScore, 0);
    configSdk_.rateOpen = false;
    for (int level : {2, 5, 10}) EXPECT_FALSE(asks(level)) << "switched off, level " << level;
}

}  // namespace
