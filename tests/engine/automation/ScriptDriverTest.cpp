/*
 * Runs short scripts against a headless application and checks their effect on nodes, keys, input
 * fields, lifecycle events and dump files. A script is loaded into the driver, the driver is
 * attached to the application, and the frame loop then carries the commands out until the script
 * ends, quits or fails. Some tests step the driver by hand instead, to look at many error messages
 * without running the loop. World, application and driver are shared within a test through the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/World.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/gfx/Button.h"
#include "engine/gfx/InputField.h"
#include "engine/gfx/Text.h"
#include "engine/sdl/App.h"
#include "foundation/StorageTestDir.h"

namespace engine {
namespace {

class ScriptDriverTest : public ::testing::Test {
  protected:
    // ASSERT macros cannot be used in a constructor, so the outcome is kept in `started` and tests
    // that run the loop assert it first.
    ScriptDriverTest() {
        std::string error;
        started = app.Start(error);
    }

    // Loading comes before attaching, and the loop returns the script's exit code: 0 when it ran
    // through or quit, kExitFailure when a command failed.
    int Run(std::string_view script) {
        driver.LoadText(script);
        driver.Attach();
        return app.Run();
    }

    // The listener keeps the bare pointer, so the counter has to live as long as the button can be
    // clicked.
    Button* AddButton(Node& parent, const std::string& name, Vec2 position, int* clicks) {
        Node* node = parent.CreateChild(name);
        node->SetSize({200, 100});
        node->SetLocalPosition(position);
        auto* button = node->AddComponent<Button>();
        button->AddListener([clicks] { ++*clicks; });
        return button;
    }

    // The order of these members matters: the application refers to the world and the driver to
    // both, so they are built in this order and destroyed in reverse.
    World world;
    App app{world, AppConfig{.headless = true}};
    ScriptDriver driver{app, world.Root()};
    bool started = false;
};

TEST_F(ScriptDriverTest, UnknownCommandsAndBadArityFailBeforeAnythingRuns) {
    ASSERT_TRUE(started);
    EXPECT_EQ(Run("key LALT down\n\n# comment\njump 3\n"), ScriptDriver::kExitFailure);
    EXPECT_EQ(driver.Error(), "script:4: unknown command 'jump'");
    EXPECT_FALSE(world.Keys().IsDown("LALT"));
    EXPECT_EQ(world.GetClock().FrameCount(), 0u);
}

TEST_F(ScriptDriverTest, ArityMessages) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait", "script:1: wait takes 1 argument, got 0"},
        {"tap 1", "script:1: tap takes 2 arguments, got 1"},
        {"up now", "script:1: up takes 0 arguments, got 1"},
        {"tap-node", "script:1: tap-node takes at least 1 argument, got 0"},
    };
    // One driver serves all cases: loading a script replaces the previous one along with its
    // error, and a single step is enough to report bad arity.
    for (auto [script, message] : cases) {
        driver.LoadText(script);
        driver.Step();
        EXPECT_EQ(driver.Error(), message) << script;
    }
}

TEST_F(ScriptDriverTest, FailingCommandsReportTheirLine) {
    world.Root().CreateChild("present");
    // A number can be well formed and still be refused: 1e12 parses but exceeds the limit, and
    // then the message adds the limit. "clock-advance 5" is in range and fails only because no
    // clock callback was set.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 0\ntap-node Settlement/doubleBtn", "script:2: no active node Settlement/doubleBtn"},
        {"up", "script:1: pointer is not down"},
        {"down 1 1\ndown 2 2", "script:2: pointer is already down"},
        {"wait soon", "script:1: bad seconds 'soon'"},
        {"wait -1", "script:1: bad seconds '-1'"},
        {"wait 1e12", "script:1: bad seconds '1e12' (at most 86400)"},
        {"wait 86400.5", "script:1: bad seconds '86400.5' (at most 86400)"},
        {"clock-advance 9223372036854775807",
         "script:1: bad milliseconds '9223372036854775807' (at most 253402300799999)"},
        {"tap 10 x", "script:1: bad coordinates '10 x'"},
        {"type hello", "script:1: no input field has focus"},
        {"focus-node present", "script:1: node present is not an input field"},
        {"key LALT sideways", "script:1: key state must be down or up, got 'sideways'"},
        {"clock-advance 5", "script:1: no network clock to advance"},
        {"expect-node absent", "script:1: expected an active node absent"},
        {"expect-no-node present", "script:1: expected no active node present"},
    };
    for (auto [script, message] : cases) {
        driver.LoadText(script);
        // Script and world advance by hand here, since a case can need several turns before its
        // second line runs. The bound of 5 keeps a command that never finishes from hanging the
        // test.
        for (int i = 0; i < 5 && !driver.Finished(); ++i) {
            driver.Step();
            world.Frame(App::kFixedStep);
        }
        EXPECT_EQ(driver.Error(), message) << script;
        // "down 1 1" succeeds before the second press fails, so the pointer has to be released or
        // it would still be down in the next case.
        if (driver.PointerIsDown()) driver.Up();
    }
}

TEST_F(ScriptDriverTest, WaitAdvancesFramesOfFixedTime) {
    ASSERT_TRUE(started);
    EXPECT_EQ(Run("wait 1\nwait 0.05"), 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.Failed());
    // 60 + 3 frames, and one more at the end for input queued by the last command.
    EXPECT_EQ(world.GetClock().FrameCount(), 64u);
}

TEST_F(ScriptDriverTest, TapNodeClicksTheButtonAtItsCentre) {
    ASSERT_TRUE(started);
    Node* panel = world.Root().CreateChild("Pop")->CreateChild("SettlementPanel");
    int doubleClicks = 0, otherClicks = 0;
    AddButton(*panel, "doubleBtn", {0, -300}, &doubleClicks);
    AddButton(*panel, "noThanksBtn", {0, 300}, &otherClicks);
    EXPECT_EQ(Run("tap-node SettlementPanel/doubleBtn\nwait 0.1\n"
                  "tap 540 660\n"),  // design y 660 is world y 300
              0);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(otherClicks, 1);
    // World y grows upwards from the middle and design y downwards, with 960 at the middle: 960 -
    // (-300) = 1260 here, and 960 - 300 = 660 for the other button.
    EXPECT_EQ(ScriptDriver::DesignCentre(*panel->Find("doubleBtn")).y, 1260);
}

TEST_F(ScriptDriverTest, GameCommandsAndDumpSections) {
    ASSERT_TRUE(started);
    std::vector<std::string> trace;
    // The handler takes two or more arguments, -1 meaning no upper limit. It only queues steps,
    // which run later, so each step copies its cell instead of referring to the loop variable. An
    // empty string means success, from the handler as well as from a step.
    driver.RegisterCommand("drag-cells", 2, -1, [&](const ScriptCommand& c, ScriptSteps& steps) {
        for (const std::string& cell : c.args) {
            steps.Do([&trace, cell] {
                trace.push_back(cell);
                return std::string();
            });
            // One frame passes after each cell: three cells make 3 frames, and the closing frame
            // brings the count to the 4 checked below.
            steps.Wait(App::kFixedStep);
        }
        return std::string();
    });
    driver.RegisterDumpSection("levelIndex", [] { return nlohmann::ordered_json(7); });
    // The driver has a "focus" section of its own, which the input field test reads; one
    // registered under the same name takes its place, so the key appears once.
    driver.RegisterDumpSection("focus", [] { return nlohmann::ordered_json("game focus"); });
    driver.RegisterDumpSection("board", [] { return nlohmann::ordered_json::object(); });
    // A section with nothing to say right now is left out.
    driver.RegisterDumpSection(
        "boxes", [] { return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded); });
    int64_t advanced = 0;
    driver.SetClockAdvance([&](int64_t ms) { advanced += ms; });
    const testutil::TempDir temp;
    const std::filesystem::path dump = temp.path() / "driver-dump.json";
    EXPECT_EQ(Run("drag-cells 0 1 2\nclock-advance 86400000\ndump " + dump.string()), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(world.GetClock().FrameCount(), 4u);
    EXPECT_EQ(advanced, 86400000);
    auto text = Files::Read(dump);
    ASSERT_TRUE(text);
    // ordered_json keeps keys as they stand in the file, so the comparison also checks the order
    // of registration; plain json would sort them.
    auto json = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto& [key, value] : json.items()) keys.push_back(key);
    // An empty object is still a value, so "board" stays, unlike the discarded "boxes".
    EXPECT_EQ(keys, (std::vector<std::string>{"levelIndex", "focus", "board"}));
    EXPECT_EQ(json["levelIndex"], 7);
    EXPECT_EQ(json["focus"], "game focus");
}

TEST_F(ScriptDriverTest, LifecycleNotificationsAndQuitEndTheScript) {
    ASSERT_TRUE(started);
    std::vector<std::string> events;
    Lifecycle& life = app.GetLifecycle();
    life.Subscribe(AppEvent::Pause, [&] { events.push_back("pause"); });
    life.Subscribe(AppEvent::Resume, [&] { events.push_back("resume"); });
    life.Subscribe(AppEvent::Quit, [&] { events.push_back("quit"); });
    // The second "background" changes nothing and sends no second pause. Quitting from the script
    // counts as success, so the exit code is 0.
    EXPECT_EQ(Run("background\nbackground\nforeground\nkey LALT down\nquit\nkey RALT down\n"), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(world.Keys().IsDown("LALT"));
    EXPECT_FALSE(world.Keys().IsDown("RALT")) << "nothing runs after quit";
}

TEST_F(ScriptDriverTest, FocusAndTypeFillAnInputField) {
    ASSERT_TRUE(started);
    Node* form = world.Root().CreateChild("CashOutPanel");
    Node* email = form->CreateChild("emailInput");
    auto* label = email->CreateChild("label")->AddComponent<Text>();
    auto* field = email->AddComponent<InputField>();
    field->SetTextComponent(label);
    std::string changed;
    field->SetOnValueChanged([&](const std::string& text) { changed = text; });
    const testutil::TempDir temp;
    const std::filesystem::path dump = temp.path() / "focus-dump.json";
    // The two spaces after "type" show that leading space is dropped, while the one inside the
    // text survives. The dump names the field by its full path, although the script used a short
    // one.
    EXPECT_EQ(Run("focus-node emailInput\ntype  ann lee@mail.com\ndump " + dump.string()), 0);
    EXPECT_EQ(field->GetText(), "ann lee@mail.com");
    EXPECT_EQ(changed, "ann lee@mail.com");
    EXPECT_EQ(label->GetText(), "ann lee@mail.com");
    EXPECT_EQ(nlohmann::json::parse(*Files::Read(dump))["focus"], "CashOutPanel/emailInput");
    field->Blur();
}

// What a recorded session writes for typing replays through the field as the window's
// input does: text at the caret, an input method's composition holding the editing keys,
// a repeated key press, and a paste of the clipboard the recording carried.
TEST_F(ScriptDriverTest, RecordedTypingReplaysThroughTheFocusedField) {
    ASSERT_TRUE(started);
    Node* form = world.Root().CreateChild("Form");
    Node* email = form->CreateChild("emailInput");
    auto* field = email->AddComponent<InputField>();
    field->SetTextComponent(email->CreateChild("label")->AddComponent<Text>());
    // After "ann #1" two LEFT presses put the caret before '#', so "x" makes "ann x#1". BACKSPACE
    // deletes nothing while the composition is open, and the committed text lands behind the x.
    // END then moves the caret past "#1", where the clipboard text is pasted.
    EXPECT_EQ(Run("focus-node emailInput\n"
                  "insert-text \"ann \\#1\"\n"
                  "key LEFT down\nkey LEFT down\nkey LEFT up\n"  // a held key repeats once
                  "insert-text \"x\"\n"
                  "compose \"\u0e01\"\n"
                  "key BACKSPACE down\nkey BACKSPACE up\n"  // the input method owns it
                  "insert-text \"\u0e01\u0e32\"\n"
                  "key END down\nkey END up\n"
                  "clipboard \"@mail.com \\\"a\\\"\"\n"
                  "key LCTRL down\nkey V down\nkey V up\nkey LCTRL up\n"),
              0);
    EXPECT_EQ(field->GetText(), "ann x\u0e01\u0e32#1@mail.com \"a\"");
    EXPECT_TRUE(field->Composition().empty()) << "the committed text ends the composition";
    field->Blur();
}

TEST_F(ScriptDriverTest, TypedTextNeedsQuotesAndAFocusedField) {
    ASSERT_TRUE(started);
    // No field has focus in these cases, yet "insert-text a" complains about quotes: the quoting
    // is checked before the focus.
    const std::pair<const char*, const char*> cases[] = {
        {"insert-text \"a\"", "script:1: no input field has focus"},
        {"compose \"a\"", "script:1: no input field has focus"},
        {"insert-text a", "script:1: text must be in double quotes"},
        {"clipboard \"a", "script:1: text must be in double quotes"},
    };
    for (const auto& [script, error] : cases) {
        // Each case ends its application with a failure, so the next one starts from a fresh
        // world, application and driver.
        World w;
        App a{w, AppConfig{.headless = true}};
        std::string problem;
        ASSERT_TRUE(a.Start(problem)) << problem;
        ScriptDriver d{a, w.Root()};
        d.LoadText(script);
        d.Attach();
        EXPECT_EQ(a.Run(), ScriptDriver::kExitFailure) << script;
        EXPECT_EQ(d.Error(), error) << script;
    }
}

}  // namespace
}  // namespace engine
