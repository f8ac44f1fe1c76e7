/*
 * Checks the three explanation screens, first as plain text and then as open panels. The text
 * builders take a lookup function, so the tests can pass one that returns short tags to show order
 * and breaks, one that leaves a gap, or one that records the keys asked for, which are then looked
 * up in the packaged table. The panel tests open each screen through the UI manager and press its
 * buttons or drag its text. The scrolling test reuses that fixture but builds the panels with real
 * fonts, as its checks depend on laid-out sizes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/EventSystem.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/ScrollView.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "rewards/ExplainPanel.h"
#include "rewards/ExplainTexts.h"
#include "rewards/RewardsSetup.h"

namespace {

using rewards::ExplainPanel;
using ui::QUITYPE;

// Stands for every text by the part of its key after the family's prefix.
std::string Short(std::string_view key) {
    // No prefix here begins another, so their order does not matter.
    for (std::string_view prefix :
         {"提现文本说明", "实物碎片提现说明界面内容", "风险规避弹窗标题", "风险规避弹窗内容"}) {
        if (key.substr(0, prefix.size()) == prefix) {
            // Titles and contents of the award screen share the same numbers, so they get a letter
            // to tell them apart: content 5 becomes "C5" and title 1 becomes "T1". The other two
            // families are never mixed in one text and keep the bare number.
            const std::string tag = prefix == "风险规避弹窗标题"   ? "T"
                                    : prefix == "风险规避弹窗内容" ? "C"
                                                                   : "";
            return tag + std::string(key.substr(prefix.size()));
        }
    }
    // A key from no known family shows up as a question mark and breaks the comparison.
    return "?";
}

TEST(ExplainTexts, AreAssembledWithTheirHeadingsAndBreaks) {
    const std::string h = "<size=30>", e = "</size>";
    // Three of the cash lines are headings: 1, 5_1 and 6. Note that 5_1 is the first entry of its
    // group, while 6 has a key of its own before 6_1.
    EXPECT_EQ(rewards::CashExplainText(Short), h + "1" + e + "\n2_1\n2_2\n2_3\n3_1\n3_2\n3_3\n3_4\n3_5\n4\n" +
                                                   h + "5_1" + e + "\n5_2\n5_3\n5_4\n5_5\n" + h + "6" + e +
                                                   "\n6_1\n6_2\n6_3\n6_4\n6_5\n6_6\n6_7");
    // Only this text ends with a line break; the other two stop at their last entry.
    EXPECT_EQ(rewards::DebrisExplainText(Short), "1\n2\n3\n4\n5\n6\n7\n8\n");
    // The first four contents each follow their own title, with a blank line between pairs;
    // contents 5 and 6 have no title and continue under the fourth.
    EXPECT_EQ(rewards::AwardExplainText(Short), h + "T1" + e + "\nC1\n\n" + h + "T2" + e + "\nC2\n\n" + h +
                                                    "T3" + e + "\nC3\n\n" + h + "T4" + e + "\nC4\nC5\nC6");
}

TEST(ExplainTexts, AMissingKeyLeavesOnlyItsOwnPlaceEmpty) {
    auto missing = [](std::string_view key) {
        return key == "实物碎片提现说明界面内容3" ? std::string() : Short(key);
    };
    // The break after entry 3 stays although its text is gone, so the following entries keep their
    // lines.
    EXPECT_EQ(rewards::DebrisExplainText(missing), "1\n2\n\n4\n5\n6\n7\n8\n");
}

// Every text the three screens show exists in all six languages.
TEST(ExplainTexts, EveryKeyIsTranslated) {
    std::set<std::string> keys;
    auto record = [&keys](std::string_view key) {
        keys.insert(std::string(key));
        // The empty answer is harmless, because the builders go on asking for the remaining keys.
        return std::string();
    };
    rewards::CashExplainText(record);
    rewards::DebrisExplainText(record);
    rewards::AwardExplainText(record);
    // Cash has 1 + 3 + 5 + 1 + 5 + 1 + 7 = 23 keys, debris 8, and award 4 titles plus 6 contents.
    // As a set drops duplicates, the total also shows that no key is shared between screens.
    ASSERT_EQ(keys.size(), 23u + 8u + 10u);

    std::ifstream in(flowtest::PackagedData() / "Localization/Localization.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<std::string> found;
    for (const auto& row : table["Data"]) {
        const std::string key = row["Key"];
        if (!keys.count(key)) continue;
        found.insert(key);
        for (const char* language : {"English", "Portuguese", "Malay", "Indonesian", "Thai", "Vietnamese"}) {
            // Must stop the test before the read below: indexing a constant JSON object with an
            // absent key is undefined.
            ASSERT_TRUE(row.contains(language)) << key << " " << language;
            const std::string text = row[language];
            EXPECT_FALSE(text.empty()) << key << " " << language;
            // The builders add the size tags themselves, and a stray bracket in a translation
            // could be taken for markup.
            EXPECT_EQ(text.find('<'), std::string::npos)
                << "no markup of its own: " << key << " " << language;
        }
    }
    // The loop skips over keys that have no row at all, so only this comparison catches them.
    EXPECT_EQ(found, keys);
}

class ExplainPanelTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { rewards::InstallRewards(assets_); }
    // Returns null if the type did not load or is not an explanation panel.
    ExplainPanel* Open(QUITYPE type) {
        ui_.OpenUI(type);
        return dynamic_cast<ExplainPanel*>(ui_.Loaded(type));
    }
    int Count(const std::string& name) const {
        int n = 0;
        // Searching backwards from position 0 tests for a prefix only, and each match adds 1. The
        // space after the name keeps longer event names that start the same way from being
        // counted.
        for (const auto& t : sdk_.sdk.fake->tracked) n += t.rfind("512 " + name + " ", 0) == 0;
        return n;
    }
    static void Press(engine::Node* button) { button->GetComponent<engine::Button>()->Click(); }
};

TEST_F(ExplainPanelTest, EachScreenShowsItsTextContactsByMailAndCloses) {
    struct Case {
        QUITYPE type;
        const char* field;
        const char* firstKey;
        int instructions;
    };
    const Case cases[] = {{QUITYPE::CashExplainPanel, "cashOutText", "提现文本说明1", 2},
                          {QUITYPE::DebrisExplainPanel, "debrisText", "实物碎片提现说明界面内容1", 0},
                          {QUITYPE::AwardExplainPanel, "text", "风险规避弹窗标题1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The fake SDK keeps its logs across panels, so they are emptied before each case to count
        // that case's events alone.
        sdk_.sdk.fake->tracked.clear();
        sdk_.sdk.fake->calls.clear();
        ExplainPanel* panel = Open(c.type);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->TextField()->Name(), c.field);
        const std::string shown = panel->TextField()->GetComponent<engine::Text>()->GetText();
        EXPECT_NE(shown.find(localization_.GetValue(c.firstKey)), std::string::npos);
        EXPECT_EQ(Count("s_instructions"), c.instructions);

        Run(1.0f);
        Press(panel->contactBtn);
        // The whole log is compared, so any other logged SDK call since the clearing fails too.
        EXPECT_EQ(sdk_.sdk.fake->calls, std::vector<std::string>{"Jump2Email "});
        Press(panel->closeBtn);
        Press(panel->closeBtn);  // a second press while closing changes nothing
        Run(0.6f);
        EXPECT_FALSE(ui_.IsVisible(c.type));
        // A closed screen is unloaded, not just hidden.
        EXPECT_EQ(ui_.Loaded(c.type), nullptr);
    }
}

TEST_F(ExplainPanelTest, ANotchMovesTheCloseButtonDown) {
    const float plain = Open(QUITYPE::DebrisExplainPanel)->closeBtn->WorldPosition().y;
    // The first panel has to go before the notch changes, so that the second opening lays out a
    // new one. Only its height was kept, not the pointer.
    ui_.CloseUI(QUITYPE::DebrisExplainPanel);
    configSdk_.notch = 80;
    // The button moves by half the reported notch: 80 gives 40. World y grows upwards, so the
    // lower position is the smaller number.
    EXPECT_FLOAT_EQ(plain - Open(QUITYPE::DebrisExplainPanel)->closeBtn->WorldPosition().y, 40);
}

// With the packaged fonts: the label grows to its whole text, so a finger drag scrolls it to
// its last line, in every language.
class ExplainScrollTest : public ExplainPanelTest {
  protected:
    void InstallPanels() override {
        // The builder runs when the panel is opened and uses the fixture's own fonts_ instead of
        // the rig's assets_, so fonts_ must still be alive then.
        assets_.RegisterPanel("CashExplainPanel", [this](engine::Node& parent) {
            return rewards::BuildCashExplainPanel(parent, fonts_);
        });
        assets_.RegisterPanel("DebrisExplainPanel", [this](engine::Node& parent) {
            return rewards::BuildDebrisExplainPanel(parent, fonts_);
        });
        assets_.RegisterPanel("AwardExplainPanel", [this](engine::Node& parent) {
            return rewards::BuildAwardExplainPanel(parent, fonts_);
        });
    }
    engine::Assets fonts_{BP_DATA_DIR};
};

TEST_F(ExplainScrollTest, AFingerDragReachesTheEndOfTheText) {
    for (const char* language : {"en", "pt", "ms", "in", "th", "vi"}) {
        for (QUITYPE type :
             {QUITYPE::CashExplainPanel, QUITYPE::DebrisExplainPanel, QUITYPE::AwardExplainPanel}) {
            SCOPED_TRACE(std::string(language) + " " + std::string(ui::QUITYPEName(type)));
            // Set before opening, so the panel is built in this language.
            localization_.SetLanguage(language);
            ExplainPanel* panel = Open(type);
            ASSERT_NE(panel, nullptr);
            Run(1.2f);  // opened
            engine::Node* field = panel->TextField();
            auto* text = field->GetComponent<engine::Text>();
            const engine::TextLayout& layout = text->Layout();
            EXPECT_FALSE(layout.overflow);
            EXPECT_GE(field->Size().y, layout.height);
            // Guards against an empty or failed text, which would pass the size checks above
            // without proving anything.
            EXPECT_GT(layout.lines.size(), 5u);

            engine::Node* view = panel->scrollView;
            // Node positions here are centres, so half the height leads to an edge.
            const float viewTop = view->WorldPosition().y + view->Size().y / 2;
            const float viewBottom = viewTop - view->Size().y;
            const float fieldTop = field->WorldPosition().y + field->Size().y / 2;
            EXPECT_NEAR(fieldTop, viewTop, 1) << "starts at the top";
            // Drag upwards again and again, like a reader's finger.
            for (int i = 0; i < 8; ++i) {
                // Each drag starts 400 below the view's centre and ends 400 above it, in ten steps
                // of 80 with a frame after each. Eight drags give up to 6400 of finger travel.
                const engine::Vec2 from = view->WorldPosition() + engine::Vec2{0, -400};
                world_.Events().PointerDown(0, engine::PointerKind::Touch, from);
                Run(0.05f);
                for (int s = 1; s <= 10; ++s) {
                    world_.Events().PointerMove(0, from + engine::Vec2{0, 80.0f * s});
                    Run(1.0f / 60);
                }
                world_.Events().PointerUp(0, from + engine::Vec2{0, 800});
                Run(0.1f);
            }
            Run(2.0f);  // inertia and the spring back settle
            const float fieldBottom = field->WorldPosition().y - field->Size().y / 2;
            // A text taller than its view must come to rest with its bottom edge on the view's
            // bottom edge, neither short of it nor pulled past it.
            if (field->Size().y > view->Size().y) {
                EXPECT_NEAR(fieldBottom, viewBottom, 2) << "the last line is in view";
            } else {
                EXPECT_NEAR(fieldTop, viewTop, 2);
            }
            ui_.CloseUI(type);
        }
    }
}

}  // namespace
