/*
 * Tests how the panel manager loads, ranks, pauses, hides and destroys panels. The fixture
 * replaces real assets with a loader that builds recording panels from a table, so a test first
 * fills setups_ and then opens kinds by name. Each recorded call carries its panel's name, which
 * lets one list show the order of events across panels. Further tests cover the root's fallback
 * without a camera and the names of the panel kinds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "ui/QUIManager.h"

namespace {

using ui::QUILEVELTYPE;
using ui::QUIOUTTYPE;
using ui::QUITYPE;

// Records every call the manager makes, in order, across all panels.
class RecordingPanel : public ui::QUIBase {
  public:
    explicit RecordingPanel(std::vector<std::string>& calls) : calls_(calls) {}
    // Recorded before the base call, so an event stands ahead of whatever the base may set off.
    void OnEnter() override { Record("enter"), QUIBase::OnEnter(); }
    void OnResume() override { Record("resume"), QUIBase::OnResume(); }
    void OnPause() override { Record("pause"), QUIBase::OnPause(); }
    void OnExit() override { Record("exit"), QUIBase::OnExit(); }
    // Not touched by the manager; a value left here shows whether a panel was reused or built
    // anew.
    int state = 0;

  private:
    // The loader names nodes with "(Clone)" at the end, yet the tests expect plain names, so the
    // manager must have renamed the node before OnEnter runs.
    void Record(const char* what) { calls_.push_back(GetNode()->Name() + ":" + what); }
    std::vector<std::string>& calls_;
};

struct PanelSetup {
    QUILEVELTYPE level;
    QUIOUTTYPE out;
    int sibling;
};

class QUIManagerTest : public ::testing::Test {
  protected:
    // root_ receives its node while that is still empty. The layout is built in the body, and the
    // manager is held by pointer so that it can be made after that.
    QUIManagerTest() : root_(world_.Root().CreateChild("UIRoot")) {
        ui::QUIRoot::BuildLayout(*root_.Root(), {1080, 1920});
        manager_ =
            std::make_unique<ui::QUIManager>(root_, [this](std::string_view name, engine::Node& parent) {
                auto it = setups_.find(std::string(name));
                // A name without a setup acts as a missing asset. The cast gives both returns the
                // same type, which the lambda's deduced result needs.
                if (it == setups_.end()) return static_cast<engine::Node*>(nullptr);
                engine::Node* node = parent.CreateChild(std::string(name) + "(Clone)");
                auto* panel = node->AddComponent<RecordingPanel>(calls_);
                panel->UIType = *ui::QUITYPEFromName(name);
                panel->UILevelType = it->second.level;
                panel->UIOutType = it->second.out;
                panel->SiblingIndex = it->second.sibling;
                // Lets a test tell a fresh build from a reused panel.
                ++loads_;
                return node;
            });
    }

    // Names from front to back: the first one is the panel CurrentUI returns.
    std::vector<std::string> Ranks(QUILEVELTYPE level) const {
        std::vector<std::string> names;
        for (const ui::QUIBase* p : manager_->Visible(level)) names.push_back(p->GetNode()->Name());
        return names;
    }

    engine::World world_;
    ui::QUIRoot root_;
    std::map<std::string, PanelSetup> setups_;
    std::vector<std::string> calls_;
    int loads_ = 0;
    std::unique_ptr<ui::QUIManager> manager_;
};

// A new panel goes in front of the first one with an equal or higher SiblingIndex, or to the very
// front if there is none. Menu (2) opened after Box (5) lands before it by the first rule; Box
// opened after Menu gets there by the second.
TEST_F(QUIManagerTest, RankingFollowsSiblingIndexAndOpeningOrder) {
    setups_["MenuPanel"] = {QUILEVELTYPE::Pop, QUIOUTTYPE::Destroy, 2};
    setups_["BoxPanel"] = {QUILEVELTYPE::Pop, QUIOUTTYPE::Destroy, 5};

    manager_->OpenUI(QUITYPE::BoxPanel);
    manager_->OpenUI(QUITYPE::MenuPanel);
    EXPECT_EQ(Ranks(QUILEVELTYPE::Pop), (std::vector<std::string>{"MenuPanel", "BoxPanel"}));
    EXPECT_EQ(manager_->CurrentUI()->GetNode()->Name(), "MenuPanel");

    manager_->CloseUI(QUITYPE::MenuPanel);
    manager_->CloseUI(QUITYPE::BoxPanel);
    manager_->OpenUI(QUITYPE::MenuPanel);
    manager_->OpenUI(QUITYPE::BoxPanel);
    // With no panel of equal or higher rank the later one goes to the front.
    EXPECT_EQ(Ranks(QUILEVELTYPE::Pop), (std::vector<std::string>{"BoxPanel", "MenuPanel"}));
    EXPECT_EQ(manager_->CurrentUI()->GetNode()->Name(), "BoxPanel");
}

TEST_F(QUIManagerTest, PopUpPausesTheMainPanelAndClosingResumesIt) {
    setups_["GamePanel"] = {QUILEVELTYPE::Main, QUIOUTTYPE::Hide, 1};
    setups_["EmojiPanel"] = {QUILEVELTYPE::Pop, QUIOUTTYPE::Destroy, 1};
    manager_->OpenUI(QUITYPE::GamePanel);
    manager_->OpenUI(QUITYPE::EmojiPanel);
    manager_->CloseUI(QUITYPE::EmojiPanel);
    // A frame passes before the checks, so that any destruction put off to the frame's end is
    // done.
    world_.Frame(1.0f / 60);
    // The order of a handover: the new panel enters, the old one pauses, and then the new one
    // resumes. On closing, the panel below resumes before the closed one exits.
    EXPECT_EQ(calls_, (std::vector<std::string>{"GamePanel:enter", "GamePanel:resume", "EmojiPanel:enter",
                                                "GamePanel:pause", "EmojiPanel:resume", "EmojiPanel:pause",
                                                "GamePanel:resume", "EmojiPanel:exit"}));
    EXPECT_EQ(manager_->Loaded(QUITYPE::EmojiPanel), nullptr);
    EXPECT_EQ(root_.Root()->FindDescendant("EmojiPanel", true), nullptr);
    EXPECT_TRUE(manager_->CurrentUI()->HandleAble());
}

TEST_F(QUIManagerTest, OpeningAnOpenPanelChangesNothing) {
    setups_["GamePanel"] = {QUILEVELTYPE::Main, QUIOUTTYPE::Hide, 1};
    setups_["TitlePanel"] = {QUILEVELTYPE::Main, QUIOUTTYPE::Hide, 2};
    manager_->OpenUI(QUITYPE::GamePanel);
    manager_->OpenUI(QUITYPE::TitlePanel);
    // Taken after both panels are open, so any extra call, change of rank or move among siblings
    // caused by reopening will show.
    const auto callsBefore = calls_;
    const auto ranksBefore = Ranks(QUILEVELTYPE::Main);
    const int siblingBefore = manager_->Loaded(QUITYPE::GamePanel)->GetNode()->SiblingIndex();

    manager_->OpenUI(QUITYPE::GamePanel);
    EXPECT_EQ(calls_, callsBefore);
    EXPECT_EQ(Ranks(QUILEVELTYPE::Main), ranksBefore);
    EXPECT_EQ(manager_->Loaded(QUITYPE::GamePanel)->GetNode()->SiblingIndex(), siblingBefore);
    // One load for each of the two panels; the repeated open did not build anything.
    EXPECT_EQ(loads_, 2);
}

TEST_F(QUIManagerTest, HiddenPanelIsReusedWithItsState) {
    setups_["GuidancePanel"] = {QUILEVELTYPE::Tip, QUIOUTTYPE::Hide, 1};
    manager_->OpenUI(QUITYPE::GuidancePanel);
    // The cast is valid because the fixture's loader builds nothing but RecordingPanel.
    auto* first = static_cast<RecordingPanel*>(manager_->Loaded(QUITYPE::GuidancePanel));
    first->state = 42;
    manager_->CloseUI(QUITYPE::GuidancePanel);
    EXPECT_FALSE(first->GetNode()->ActiveInHierarchy());  // parked under the hidden layer
    EXPECT_TRUE(manager_->Visible(QUILEVELTYPE::Tip).empty());

    calls_.clear();
    manager_->OpenUI(QUITYPE::GuidancePanel);
    // The same object comes back from the hidden layer, with its state, and is placed under its
    // own layer again.
    EXPECT_EQ(manager_->Loaded(QUITYPE::GuidancePanel), first);
    EXPECT_EQ(first->state, 42);
    EXPECT_EQ(loads_, 1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"GuidancePanel:resume"}));  // no second enter
    EXPECT_EQ(first->GetNode()->Parent()->Name(), "TipRoot");
}

TEST_F(QUIManagerTest, ClosingWhatIsNotVisibleOnlyWarns) {
    setups_["GuidancePanel"] = {QUILEVELTYPE::Tip, QUIOUTTYPE::Hide, 1};
    std::string log;
    // log is local, so capture has to be switched off before the function ends.
    engine::Log::SetCapture(&log);
    manager_->CloseUI(QUITYPE::FiveStarPanel);  // never loaded
    manager_->OpenUI(QUITYPE::GuidancePanel);
    manager_->CloseUI(QUITYPE::GuidancePanel);
    calls_.clear();
    manager_->CloseUI(QUITYPE::GuidancePanel);  // already hidden: no second exit
    engine::Log::SetCapture(nullptr);
    EXPECT_TRUE(calls_.empty());
    // The request is logged even for a panel that was never loaded.
    EXPECT_NE(log.find("UI>>>CLOSE:FiveStarPanel"), std::string::npos);
    EXPECT_NE(log.find("RemoveVisibleUIObj GuidancePanel not in VisibleList"), std::string::npos);
}

TEST_F(QUIManagerTest, MissingAssetIsLoggedAndNothingOpens) {
    std::string log;
    engine::Log::SetCapture(&log);
    // This kind has no setup, so the loader returns null. The request is still logged, but no
    // panel becomes current.
    manager_->OpenUI(QUITYPE::CashOutPanel);
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(manager_->CurrentUI(), nullptr);
    EXPECT_NE(log.find("UI>>>OPEN:CashOutPanel"), std::string::npos);
}

TEST(QUIRoot, MissingCameraLeavesPanelsOnTheRoot) {
    engine::World world;
    engine::Node* bare = world.Root().CreateChild("UIRoot");
    // A layer node exists but no camera does. Even so, Container must return the root itself and
    // not this child.
    bare->CreateChild("MainRoot");
    std::string log;
    engine::Log::SetCapture(&log);
    ui::QUIRoot root(bare);
    root.Init();
    engine::Log::SetCapture(nullptr);
    // The message says that the UI camera was not found.
    EXPECT_NE(log.find("找不到UI相机"), std::string::npos);
    EXPECT_EQ(root.Container(QUILEVELTYPE::Main), bare);
}

TEST(QUITYPE, NamesRoundTrip) {
    // Relies on the kinds being numbered from 0 without gaps.
    for (int i = 0; i < ui::kQUITYPECount; ++i) {
        const auto type = static_cast<QUITYPE>(i);
        EXPECT_EQ(ui::QUITYPEFromName(ui::QUITYPEName(type)), type);
    }
    // One name is spelled out, because a round trip alone would also pass with wrong names, as
    // long as they were distinct.
    EXPECT_EQ(ui::QUITYPEName(QUITYPE::NoRewardSettlementPanel), "NoRewardSettlementPanel");
}

}  // namespace
