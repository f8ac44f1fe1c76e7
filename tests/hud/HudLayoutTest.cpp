// Where the HUD sits against the board: never over a block, under any notch, with every
// piece shown; and what the money mode takes away with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Button.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/Text.h"
#include "flow/FlowRig.h"
#include "flow/InkRect.h"
#include "flow/LabelFit.h"
#include "flow/LanguageRig.h"
#include "foundation/PrefKeys.h"
#include "game/GamePanel.h"
#include "game/LevelCycle.h"
#include "hud/EdgeFade.h"
#include "hud/TitlePanel.h"
#include "level/LevelLoad.h"

namespace {

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Empty() const { return left >= right || bottom >= top; }
};

Box WorldBox(const engine::Node& node) {
    const engine::Rect r = node.LocalRect();
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const engine::Vec2 c : {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.w, r.y},
                                 engine::Vec2{r.x, r.y + r.h}, engine::Vec2{r.x + r.w, r.y + r.h}}) {
        const engine::Vec2 p = node.TransformPoint(c);
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
               std::max(box.top, p.y)};
    }
    return box;
}

// What a node shows or catches, cut to the masks above it.
Box VisibleBox(const engine::Node& node) {
    Box box = WorldBox(node);
    for (const engine::Node* up = node.Parent(); up; up = up->Parent()) {
        if (!up->GetComponent<engine::RectMask>()) continue;
        const Box mask = WorldBox(*up);
        box = {std::max(box.left, mask.left), std::max(box.bottom, mask.bottom),
               std::min(box.right, mask.right), std::min(box.top, mask.top)};
    }
    return box;
}

struct Piece {
    std::string name;
    Box box;
};

// Any rig: the plain flow rig, or one language of the table with the packaged font.
template <class Rig>
class HudOverBoardRig : public Rig {
  protected:
    void InstallPanels() override { ui::InstallTitlePanel(this->assets_); }
    ui::TitlePanel* Hud() { return dynamic_cast<ui::TitlePanel*>(this->ui_.Loaded(ui::QUITYPE::TitlePanel)); }

    // Every piece of the HUD that draws or takes touches, with everything switched on:
    // both faces, the return group, the key board, the box bar, the audit button.
    std::vector<Piece> AllPieces() {
        std::vector<Piece> pieces;
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            node.SetActive(true);
            const bool draws = node.GetComponent<engine::Drawable>() != nullptr;
            if ((draws || node.RaycastTarget()) && node.Size().x > 0 && node.Size().y > 0) {
                const Box box = VisibleBox(node);
                if (!box.Empty()) pieces.push_back({node.Name(), box});
            }
            for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
        };
        walk(*Hud()->GetNode());
        return pieces;
    }

    // notch: half the notch a phone reports, in design pixels.
    void ExpectNoHudOverABlockOnAnyLevel(float notch) {
        this->configSdk_.notch = static_cast<int>(notch * 2);
        this->StartAt(1);
        ASSERT_NE(Hud(), nullptr);
        const std::vector<Piece> pieces = AllPieces();
        auto* board = dynamic_cast<game::GamePanel*>(this->ui_.Loaded(ui::QUITYPE::GamePanel));
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(this->hub_.blocks.empty());
        const engine::Vec2 half = this->hub_.blocks.front()->Size() / 2;
        int failures = 0;
        for (int level = 1; level <= 650 && failures < 5; ++level) {
            const std::string path = game::LevelFilePath(level);
            std::optional<game::LevelDataMsg> msg =
                game::LoadPlayableLevel(this->reader_.getTextForStreamingAssets(path), path);
            ASSERT_TRUE(msg) << path;
            this->hub_.dataMsg = std::move(*msg);
            std::vector<int> cells = this->hub_.dataMsg.blockIndex;
            cells.push_back(this->hub_.dataMsg.destIndex);
            for (const int cell : cells) {
                const engine::Vec2 at = board->CellPosition(cell);
                const engine::Vec2 low = board->blockParent->TransformPoint(at - half);
                const engine::Vec2 high = board->blockParent->TransformPoint(at + half);
                const Box block{low.x, low.y, high.x, high.y};
                for (const Piece& piece : pieces) {
                    if (!piece.box.Overlaps(block)) continue;
                    ++failures;
                    ADD_FAILURE() << "level " << level << ": " << piece.name << " over the block at cell "
                                  << cell;
                }
                // Taps just inside the block's top corners and edge reach the board, not the HUD.
                for (const float t : {0.02f, 0.5f, 0.98f}) {
                    const engine::Vec2 tap{block.left + (block.right - block.left) * t, block.top - 2};
                    engine::Node* hit = this->world_.Events().Raycast(tap);
                    if (hit && !hit->IsChildOf(board->GetNode()) && hit != board->GetNode()) {
                        ++failures;
                        ADD_FAILURE()
                            << "level " << level << ": a tap on cell " << cell << " goes to " << hit->Name();
                    }
                }
            }
        }
    }
};

class HudLayoutTest : public HudOverBoardRig<flowtest::FlowRig>,
                      public ::testing::WithParamInterface<float> {};

// Half the notch a phone reports, in design pixels; the last is deeper than the HUD allows.
TEST_P(HudLayoutTest, NothingOfTheHudCoversOrTakesTheTouchesOfABlockOnAnyLevel) {
    ExpectNoHudOverABlockOnAnyLevel(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Notches, HudLayoutTest,
                         ::testing::Values(0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f,
                                           ui::TitlePanel::kMaxNotch, ui::TitlePanel::kMaxNotch + 90.0f),
                         [](const auto& info) { return "notch" + std::to_string(int(info.param)); });

// The labels take their real sizes only with a font and a language: the deepest notch the HUD
// allows pushes it lowest over the board.
class HudLayoutInLanguagesTest : public HudOverBoardRig<flowtest::LanguageRig> {};

TEST_P(HudLayoutInLanguagesTest, NothingOfTheHudCoversOrTakesTheTouchesOfABlockOnAnyLevel) {
    ExpectNoHudOverABlockOnAnyLevel(ui::TitlePanel::kMaxNotch);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLayoutInLanguagesTest, flowtest::EveryLanguage(),
                         flowtest::LanguageName);

class HudButtonsTest : public HudOverBoardRig<flowtest::FlowRig> {};

// With every piece shown (the audit-mode explanation button too), a touch meant for one HUD
// button never lands on another. The settings and return buttons are the one corner's two faces.
TEST_F(HudButtonsTest, NoTwoButtonsShareATouch) {
    StartAt(4);
    ASSERT_NE(Hud(), nullptr);
    AllPieces();
    std::vector<Piece> buttons;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (node.GetComponent<engine::Button>()) buttons.push_back({node.Name(), VisibleBox(node)});
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(*Hud()->GetNode());
    ASSERT_GE(buttons.size(), 8u);
    const auto faces = [](const std::string& a, const std::string& b) {
        return (a == "settingBtn" && b == "returnBtn") || (a == "returnBtn" && b == "settingBtn");
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            if (faces(buttons[i].name, buttons[j].name)) continue;
            EXPECT_FALSE(buttons[i].box.Overlaps(buttons[j].box))
                << buttons[i].name << " and " << buttons[j].name;
        }
    }
}

class HudMoneyModeTest : public flowtest::FlowRig {
  protected:
    void InstallPanels() override { ui::InstallTitlePanel(assets_); }
    ui::TitlePanel* Hud() { return dynamic_cast<ui::TitlePanel*>(ui_.Loaded(ui::QUITYPE::TitlePanel)); }
};

TEST_F(HudMoneyModeTest, MoneyModeOffTakesTheCashOutCaptionAndThePrizeCarouselAlong) {
    for (const bool money : {true, false}) {
        SCOPED_TRACE(money);
        configSdk_.funOpen = money;
        if (!Hud()) StartAt(4);
        Hud()->NetGainAlement(false);
        for (engine::Node* piece : {Hud()->cashOutBtn, Hud()->cashOutText, Hud()->cutObj, Hud()->moneyBtn})
            EXPECT_EQ(piece->ActiveInHierarchy(), money) << piece->Name();
    }
}

TEST_F(HudMoneyModeTest, CarouselItemsFadeAtTheWindowEdgeInsteadOfBeingCut) {
    StartAt(4);
    engine::Node* strip = Hud()->cutObj;
    const Box window = WorldBox(*strip->Parent());
    bool sawCrossing = false;
    // Two steps of the strip, every frame.
    for (int frame = 0; frame < 660; ++frame) {
        Run(kFrame);
        for (size_t i = 0; i < strip->ChildCount(); ++i) {
            const engine::Node* item = strip->Child(i);
            const Box box = WorldBox(*item);
            const float width = box.right - box.left;
            if (width <= 1) continue;
            const float inside =
                std::max(0.0f, std::min(box.right, window.right) - std::max(box.left, window.left));
            const float alpha = item->DrawColor().a;
            if (inside >= width - 0.5f) {
                EXPECT_NEAR(alpha, 1.0f, 1e-4f) << item->Name() << " wholly inside";
            } else if (inside > 0) {
                sawCrossing = true;
                EXPECT_LE(alpha, inside / width + 1e-4f) << item->Name() << " crossing the edge";
                if (inside <= width / 2) {
                    EXPECT_EQ(alpha, 0.0f) << item->Name() << " mostly outside";
                }
            }
        }
    }
    EXPECT_TRUE(sawCrossing) << "the strip never slid an item across the edge";
}

class HudLabelsTest : public flowtest::LanguageRig {
  protected:
    void InstallPanels() override { ui::InstallTitlePanel(assets_); }
};

// Every HUD label in every language, over two pulses of the start text, with the share note
// and everything else switched on.
TEST_P(HudLabelsTest, EveryLabelFitsWithMarginInEveryLanguage) {
    StartAt(4);
    auto* hud = dynamic_cast<ui::TitlePanel*>(ui_.Loaded(ui::QUITYPE::TitlePanel));
    ASSERT_NE(hud, nullptr);
    hud->ShowShareNote(true);
    flowtest::LabelFit fit;
    for (int frame = 0; frame < 72; ++frame) {
        Run(kFrame);
        fit.Sample(*hud->GetNode());
    }
    hud->ShowShareNote(false);
    fit.Sample(*hud->GetNode());
    EXPECT_EQ(fit.Problems(), std::vector<std::string>{});
}

// Long local amounts (rupiah) shrink inside the counter plate, short of its plus sign, and
// inside the share button's tag.
TEST_P(HudLabelsTest, LongLocalAmountsStayInsideTheirPlates) {
    abSwitch_.SetExchangeRate(14000);
    abSwitch_.SetCurrencySymbol("Rp");
    Set(prefs(), PrefKeys::MoneyCount, std::string("320.5"));
    StartAt(4);
    auto* hud = dynamic_cast<ui::TitlePanel*>(ui_.Loaded(ui::QUITYPE::TitlePanel));
    ASSERT_NE(hud, nullptr);
    engine::Node* value = hud->moneyBtn->Child(0);
    ASSERT_EQ(value->GetComponent<engine::Text>()->GetText(), "Rp4487000");
    // The plus sign starts 100 px right of the plate's centre.
    const engine::Rect plate = flowtest::WorldRect(*hud->moneyBtn);
    const engine::Rect ink = flowtest::InkRect(*value);
    ASSERT_GT(ink.w, 0) << "the label was laid out";
    EXPECT_LE(ink.x + ink.w, plate.x + plate.w / 2 + 96);

    engine::Node* balance = hud->fissionBtn->FindDescendant("balance", true);
    ASSERT_NE(balance, nullptr);
    balance->GetComponent<engine::Text>()->SetText("Rp140000");
    // The tag is 100 px wide under the button's centre; the letters and their edge stay inside.
    const engine::Rect button = flowtest::WorldRect(*hud->fissionBtn);
    const engine::Rect tag = flowtest::InkRect(*balance);
    ASSERT_GT(tag.w, 0) << "the label was laid out";
    const float centre = button.x + button.w / 2;
    EXPECT_GE(tag.x, centre - 46);
    EXPECT_LE(tag.x + tag.w, centre + 46);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLabelsTest, flowtest::EveryLanguage(), flowtest::LanguageName);

}  // namespace
