// The editor screen in a real scene: strokes drawn through pointer events with and without
// Left Alt, the buttons and the level panel, the files it leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "Validator.h"
#include "editor/EditManager.h"
#include "editor/EditorSetup.h"
#include "editor/LevelFolder.h"
#include "editor/SetLevelPanel.h"
#include "engine/Log.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "foundation/Localization.h"
#include "game/PuzzleFixture.h"
#include "level/LevelJson.h"

namespace {

namespace fs = std::filesystem;
using editor::EditManager;
using ui::QUITYPE;

// Level 1: 0 -> 1 -> 7 with offsets; level 2: 12 -> 13; level 3 broken; level 4 is 5 x 5.
constexpr const char* kLevel1 =
    R"({"level":1,"col":6,"row":6,"destIndex":7,"blockIndex":[1,0],"xOffset":1.5,"yOffset":-0.5})";
// destIndex is the last cell of the stroke and blockIndex holds the others from there back to the
// start, so 0 -> 1 -> 7 is stored as 7 and [1,0].
constexpr const char* kLevel2 =
    R"({"level":2,"col":6,"row":6,"destIndex":13,"blockIndex":[12],"xOffset":0.0,"yOffset":0.0})";
// The text breaks off after a key, so it cannot be parsed at all, while level 4 below is a
// well-formed record of the wrong size.
constexpr const char* kBroken = R"({"level":3,"col":6,"row":6,"destIndex":)";
constexpr const char* kFiveByFive =
    R"({"level":4,"col":5,"row":5,"destIndex":24,"blockIndex":[23],"xOffset":0.0,"yOffset":0.0})";

// Scene fixture with the editor installed over a temporary level folder. The folder name holds the
// process id and the test name, so tests that run at the same time keep their files apart. The
// members are built in the order of declaration: dir_ must come before folder_, and dataFiles_
// before localization_.
class EditorTest : public puzzletest::PuzzleFixture {
  protected:
    EditorTest()
        : dir_(fs::temp_directory_path() / ("editor-scene-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          dataFiles_(BP_DATA_DIR, fs::temp_directory_path()),
          localization_(prefs_, dataFiles_, "en"),
          folder_(dir_) {}

    // The level files and the log capture are ready before the editor is installed, and the mode
    // is set before the hub wakes and starts, so neither step begins in another mode. The closing
    // assertion matters because Editor() dereferences Instance without a check; when it fails,
    // gtest skips the test body.
    void SetUp() override {
        PuzzleFixture::SetUp();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Map");
        WriteFile(1, kLevel1);
        WriteFile(2, kLevel2);
        WriteFile(3, kBroken);
        WriteFile(4, kFiveByFive);
        localization_.Init();
        Localization::Instance = &localization_;
        engine::Log::SetCapture(&log_);
        hub_.mode = game::Mode::Edit;
        editor::InstallEditor(assets_, hub_, *uiRoot_.Container(ui::QUILEVELTYPE::Main), folder_);
        hub_.Awake();
        hub_.Start();
        Run(0.1f);
        ASSERT_NE(EditManager::Instance, nullptr);
    }
    void TearDown() override {
        // The capture and Localization::Instance point at members of this fixture, so both are
        // cleared before those members are destroyed.
        engine::Log::SetCapture(nullptr);
        Localization::Instance = nullptr;
        PuzzleFixture::TearDown();
        fs::remove_all(dir_);
    }

    void WriteFile(int number, const std::string& bytes) const {
        std::ofstream(folder_.FilePath(number), std::ios::binary) << bytes;
    }
    std::optional<std::string> File(int number) const {
        return engine::Files::Read(folder_.FilePath(number));
    }
    EditManager& Editor() const { return *EditManager::Instance; }
    std::string Status() const { return Editor().statusText->GetComponent<engine::Text>()->GetText(); }
    void Click(engine::Node* button) {
        button->GetComponent<engine::Button>()->Click();
        Run(0.1f);
    }
    void Alt(bool down) { world_.Keys().SetKey("LALT", down); }
    void DrawWithAlt(const std::vector<int>& cells) {
        Alt(true);
        Drag(cells);
        Alt(false);
    }
    // Opens the level panel, types the text and ends the edit.
    editor::SetLevelPanel& Panel(const std::string& typed) {
        Click(Editor().levelBtn);
        // The panel is fetched after the click that opens it. Callers then click one of its
        // buttons, which acts on the number typed here.
        auto* panel = static_cast<editor::SetLevelPanel*>(ui_.Loaded(QUITYPE::SetLevelPanel));
        auto* field = panel->levelFie->GetComponent<engine::InputField>();
        field->Focus();
        field->SetText(typed);
        field->Blur();
        return *panel;
    }
    // log_ keeps growing until a test clears it, so a line that must be absent is searched for in
    // everything logged since then.
    bool Logged(const std::string& line) const { return log_.find(line) != std::string::npos; }

    fs::path dir_;
    engine::Files dataFiles_;
    Localization localization_;
    editor::LevelFolder folder_;
    std::string log_;
};

TEST_F(EditorTest, ANewLevelStartsAsCellZeroAloneAndOneBlockIsNotSaved) {
    EXPECT_TRUE(Editor().GetNode()->ActiveInHierarchy());
    Click(Panel("9").newLevelBtn);
    EXPECT_TRUE(Logged("编辑关卡>>>新建成功！！"));
    EXPECT_FALSE(ui_.IsVisible(QUITYPE::SetLevelPanel));
    EXPECT_EQ(Stroke(), (std::vector<int>{0}));
    // Segments join neighbouring cells, so a stroke of n cells has n - 1 of them: none here, three
    // for the stroke 0, 1, 7, 13.
    EXPECT_TRUE(hub_.selectLine.empty());
    EXPECT_EQ(hub_.blockParent->ChildCount(), 36u);

    Click(Editor().saveBtn);
    EXPECT_TRUE(Logged("编辑关卡>>>选择方块不足无法保存！！"));
    EXPECT_FALSE(Logged("保存成功"));
    EXPECT_FALSE(File(9));
}

TEST_F(EditorTest, OnlyAStrokeDrawnWithLeftAltIsSavedAndItsBytesAreTheLevelFormat) {
    Click(Panel("9").newLevelBtn);
    Drag({0, 1, 7});
    EXPECT_EQ(Stroke(), (std::vector<int>{0})) << "nothing is drawn without Left Alt";
    DrawWithAlt({0, 1, 7, 13});
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 7, 13}));
    EXPECT_EQ(hub_.selectLine.size(), 3u);

    Click(Editor().saveBtn);
    EXPECT_TRUE(Logged("编辑关卡>>>保存成功！！"));
    const std::string expected =
        R"({"level":9,"col":6,"row":6,"destIndex":13,"blockIndex":[7,1,0],"xOffset":0.0,"yOffset":0.0})";
    EXPECT_EQ(File(9), expected);
    const levelgen::LevelReport report = levelgen::CheckRecord(game::ReadLevelJson(expected).msg);
    EXPECT_EQ(Status(), "Level 9 saved. Difficulty " + std::to_string(report.figures.score) + ".");
}

TEST_F(EditorTest, ShiftsMoveTheGridAndTheStrokeAndASavedLevelReadsBackEqual) {
    Click(Panel("1").readLevelBtn);
    EXPECT_TRUE(Logged("编辑关卡>>>读取成功！！"));
    EXPECT_TRUE(Logged("xOffset:1.5 yOffset:-0.5"));
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 7}));
    // Cell 7 is line 1, column 1: (1.5 + 1) * 100 - 250, (-0.5 + 1) * 100 - 250.
    EXPECT_EQ(Block(7)->LocalPosition(), (engine::Vec2{0, -200}));

    const engine::Vec2 block = Block(7)->LocalPosition();
    const engine::Vec2 segment = hub_.selectLine[1]->LocalPosition();
    // The six clicks add up to one step up and one step right. A step is 0.5 of a cell, which is
    // 50 units at 100 units a cell, so xOffset goes from 1.5 to 2.0 and yOffset from -0.5 to 0.0.
    Click(Editor().upBtn);
    Click(Editor().rightBtn);
    Click(Editor().rightBtn);
    Click(Editor().leftBtn);
    Click(Editor().upBtn);
    Click(Editor().downBtn);
    EXPECT_FLOAT_EQ(Editor().xOffset, 2.0f);
    EXPECT_FLOAT_EQ(Editor().yOffset, 0.0f);
    EXPECT_EQ(Block(7)->LocalPosition(), (block + engine::Vec2{50, 50}));
    EXPECT_EQ(hub_.selectLine[1]->LocalPosition(), (segment + engine::Vec2{50, 50}));

    // A stroke that begins on the last cell extends the one on the grid: 0, 1, 7 becomes 0, 1, 7,
    // 8.
    DrawWithAlt({7, 8});
    Click(Editor().saveBtn);
    EXPECT_EQ(
        File(1),
        R"({"level":1,"col":6,"row":6,"destIndex":8,"blockIndex":[7,1,0],"xOffset":2.0,"yOffset":0.0})");

    // Going to level 2 and back makes the editor read level 1 again. Level 2 has zero offsets, so
    // the 2.0 found afterwards comes from the saved file.
    Click(Editor().nextBtn);
    EXPECT_EQ(Stroke(), (std::vector<int>{12, 13}));
    Click(Editor().lastBtn);
    EXPECT_EQ(Editor().level, 1);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 7, 8}));
    EXPECT_FLOAT_EQ(Editor().xOffset, 2.0f);
    EXPECT_FLOAT_EQ(Editor().yOffset, 0.0f);
    EXPECT_EQ(Block(8)->LocalPosition(), (engine::Vec2{150, -150}));
    EXPECT_EQ(Editor().levelBtn->Child(0)->GetComponent<engine::Text>()->GetText(), "1");
}

TEST_F(EditorTest, RefusedNumbersLeaveTheGridAsItWas) {
    Click(Panel("2").readLevelBtn);
    const std::vector<int> shown{12, 13};
    ASSERT_EQ(Stroke(), shown);
    struct Case {
        std::string typed;
        engine::Node* editor::SetLevelPanel::*button;
        std::string log;     // logged line, empty when the action says nothing
        std::string status;  // part of the status line
    };
    using P = editor::SetLevelPanel;
    const Case cases[] = {
        {"12", &P::readLevelBtn, "编辑关卡>>>此关卡不存在不可读取，请选择新建！！",
         "Level 12 does not exist"},
        {"2", &P::newLevelBtn, "编辑关卡>>>此关卡已存在不可新建，请选择读取！！", "Level 2 exists"},
        {"12", &P::insertLevelBtn, "编辑关卡>>>此关卡不存在不可插入，请选择新建！！",
         "Level 12 does not exist"},
        {"3", &P::readLevelBtn, "编辑关卡>>>读取失败！！level3.json", "Level 3 cannot be edited"},
        {"4", &P::readLevelBtn, "编辑关卡>>>读取失败！！level4.json", "5 x 5"},
        {"0", &P::readLevelBtn, "", ""},
        {"-3", &P::newLevelBtn, "", ""},
    };
    for (const Case& c : cases) {
        editor::SetLevelPanel& panel = Panel(c.typed);
        // Taken after the number is typed, so the comparison covers the click alone. The log is
        // cleared at the same point for the same reason.
        const std::string before = Status();
        log_.clear();
        Click(panel.*c.button);
        EXPECT_EQ(Stroke(), shown) << c.typed;
        EXPECT_EQ(Editor().level, 2) << c.typed;
        // 0 and -3 are whole numbers but not level numbers: the click does nothing and says
        // nothing.
        if (c.log.empty()) {
            EXPECT_EQ(log_, "") << c.typed;
            EXPECT_EQ(Status(), before) << c.typed;
        } else {
            EXPECT_TRUE(Logged(c.log)) << c.typed << ": " << log_;
            EXPECT_NE(Status().find(c.status), std::string::npos) << c.typed << ": " << Status();
        }
        // This word is part of the messages for creating, reading, saving and inserting, so one
        // search rules out any claim of success.
        EXPECT_FALSE(Logged("成功")) << c.typed;
    }
    EXPECT_EQ(File(2), kLevel2);
    EXPECT_FALSE(File(12));

    // Previous from level 1 asks for level 0, which is no level.
    Click(Panel("1").readLevelBtn);
    log_.clear();
    Click(Editor().lastBtn);
    EXPECT_EQ(Editor().level, 1);
    EXPECT_EQ(log_, "");
}

TEST_F(EditorTest, TextThatIsNotAWholeNumberIsIgnoredWithAHint) {
    editor::SetLevelPanel& panel = Panel("7");
    EXPECT_EQ(panel.m_tempId, 7);
    EXPECT_FALSE(panel.hintText->ActiveSelf());
    // A lenient parser would take 12 from 12a or 1 from 1.5. The text must be refused whole, and
    // the last good number, 7, stays in force.
    for (const char* typed : {"12a", "1.5", "seven", "+", "1e3"}) {
        Panel(typed);
        EXPECT_EQ(panel.m_tempId, 7) << typed;
        EXPECT_TRUE(panel.hintText->ActiveSelf()) << typed;
    }
    Panel(" 2 ");
    EXPECT_EQ(panel.m_tempId, 2);
    EXPECT_FALSE(panel.hintText->ActiveSelf());
}

TEST_F(EditorTest, DrawingEveryBlockOfTheHubsLayoutRunsNoWinRoutine) {
    // A layout of three blocks is loaded in the hub; in the editor a stroke of three is no win.
    hub_.dataMsg = game::LevelDataMsg(0, 6, 6, 2, {1, 0});
    Click(Panel("9").newLevelBtn);
    DrawWithAlt({0, 1, 2});
    // A second of frames gives a win routine the time to open a panel or play its sound if it had
    // been started.
    Run(1.0f);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2}));
    for (QUITYPE kind : {QUITYPE::NoRewardSettlementPanel, QUITYPE::EmojiPanel, QUITYPE::SettlementPanel})
        EXPECT_FALSE(ui_.IsVisible(kind)) << ui::QUITYPEName(kind);
    EXPECT_EQ(ports_.sounds.end(), std::find(ports_.sounds.begin(), ports_.sounds.end(), "win"));
    DrawWithAlt({2, 8});
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2, 8})) << "the stroke still grows";
}

TEST_F(EditorTest, AFailedWriteIsNotCalledSaved) {
    Click(Panel("9").newLevelBtn);
    DrawWithAlt({0, 6});
    fs::create_directory(folder_.FilePath(9));  // in the way of the rename
    Click(Editor().saveBtn);
    EXPECT_FALSE(Logged("保存成功"));
    EXPECT_TRUE(Logged("编辑关卡>>>保存失败！！"));
    EXPECT_NE(Status().find("Not saved: cannot replace"), std::string::npos) << Status();
}

TEST_F(EditorTest, InsertPutsTheStrokeAtTheNumberAndMovesTheRestUp) {
    // The broken level 3 would make the insert refuse. Without it the folder holds 1, 2 and 4, and
    // the insert at 2 moves 2 to 3 and 4 to 5; the gap moves along, so there is no level 4
    // afterwards.
    fs::remove(folder_.FilePath(3));
    Click(Panel("9").newLevelBtn);
    DrawWithAlt({0, 1, 2});
    Click(Panel("2").insertLevelBtn);
    EXPECT_TRUE(Logged("编辑关卡>>>插入成功！！"));
    EXPECT_EQ(File(2),
              R"({"level":2,"col":6,"row":6,"destIndex":2,"blockIndex":[1,0],"xOffset":0.0,"yOffset":0.0})");
    EXPECT_EQ(File(3),
              R"({"level":3,"col":6,"row":6,"destIndex":13,"blockIndex":[12],"xOffset":0.0,"yOffset":0.0})");
    EXPECT_FALSE(File(4));
    // The 5 x 5 level cannot be shown in the editor, but it can be renumbered.
    EXPECT_EQ(File(5),
              R"({"level":5,"col":5,"row":5,"destIndex":24,"blockIndex":[23],"xOffset":0.0,"yOffset":0.0})");
    EXPECT_EQ(File(1), kLevel1);
    EXPECT_FALSE(File(9));
    EXPECT_EQ(Editor().level, 2);
    EXPECT_NE(Status().find("Inserted as level 2"), std::string::npos) << Status();
}

TEST_F(EditorTest, InsertRefusedOverABrokenLaterFileChangesNoFile) {
    Click(Panel("9").newLevelBtn);
    DrawWithAlt({0, 1, 2});
    // Level 3 is broken JSON, so it cannot be renumbered.
    Click(Panel("1").insertLevelBtn);
    EXPECT_FALSE(Logged("插入成功"));
    EXPECT_TRUE(Logged("编辑关卡>>>插入失败！！"));
    EXPECT_NE(Status().find("Not inserted: level3.json"), std::string::npos) << Status();
    EXPECT_EQ(File(1), kLevel1);
    EXPECT_EQ(File(2), kLevel2);
    EXPECT_EQ(File(3), kBroken);
    // Level 4 would have become level 5, so the absence of that file shows that level 4 was left
    // in place.
    EXPECT_FALSE(File(5));
}

}  // namespace
