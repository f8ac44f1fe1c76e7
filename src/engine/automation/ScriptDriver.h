#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/automation/Script.h"

namespace engine {

class App;
class Node;

// What a command does, queued as steps: actions run between frames, waits let frames
// pass. A command's steps all run before the next command starts.
class ScriptSteps {
  public:
    // An action returns an error text to fail the script, or empty.
    using Action = std::function<std::string()>;

    void Do(Action action) { steps_.push_back({action, 0}); }
    // Lets frames pass until this much frame time (seconds, unaffected by the game's
    // time scale) has gone by; at least one frame when positive.
    void Wait(double seconds) { steps_.push_back({nullptr, seconds}); }

  private:
    friend class ScriptDriver;
    struct Step {
        Action action;
        double wait;
    };
    std::deque<Step> steps_;
};

// Runs an automation script between frames of the app; the end of the script quits with
// 0 (after one more frame, so the last command's input takes effect), a failing or
// unknown command quits with 3 after printing "script:LINE: reason" on stderr. The game registers further
// commands and dump sections before the first frame.
//
//   driver.RegisterCommand("solve", 0, 0, [&](const engine::ScriptCommand&, engine::ScriptSteps& steps) {
//       for (engine::Vec2 p : board.SolutionPoints()) steps.Do([&, p] { driver.Move(p); return std::string();
//       }); return std::string();
//   });
//   driver.RegisterDumpSection("levelIndex", [&] { return nlohmann::ordered_json(game.levelIndex); });
class ScriptDriver {
  public:
    // Checks the arguments and queues the command's steps; returns an error text or empty.
    using Handler = std::function<std::string(const ScriptCommand& command, ScriptSteps& steps)>;
    using DumpSection = std::function<nlohmann::ordered_json()>;

    static constexpr int kExitFailure = 3;
    static constexpr double kTapSeconds = 0.05;

    ScriptDriver(App& app, Node& uiRoot);

    // Reads and parses the script; false with a reason when the file cannot be read.
    bool Load(const std::filesystem::path& file, std::string& error);
    void LoadText(std::string_view text);
    // Runs the script from the app's frame hook.
    void Attach();

    // maxArgs < 0: any number. A later registration of a name replaces the earlier one.
    void RegisterCommand(std::string name, int minArgs, int maxArgs, Handler handler);
    // Sections are written in registration order; a key registered again moves to the end
    // with its new producer. A section that answers a discarded value
    // (nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)) is left out.
    // The engine registers "focus" (path of the focused field).
    void RegisterDumpSection(std::string key, DumpSection section);
    // Moves the network clock forward by the milliseconds (filled by the SDK layer).
    void SetClockAdvance(std::function<void(int64_t)> advance) { clockAdvance_ = std::move(advance); }

    // One step between frames: runs commands until one waits, ends or fails.
    void Step();
    bool Finished() const { return finished_; }
    bool Failed() const { return !error_.empty(); }
    // "script:LINE: reason" of the failure.
    const std::string& Error() const { return error_; }

    // Helpers for commands: pointer 0 in design pixels, nodes by automation path.
    std::string Down(Vec2 design);
    std::string Move(Vec2 design);
    std::string Up();
    bool PointerIsDown() const { return pointerDown_; }
    Node* FindNode(std::string_view path) const;
    // The centre of a node's rectangle in design pixels.
    static Vec2 DesignCentre(const Node& node);
    nlohmann::ordered_json DumpState() const;
    // Where node paths start (the world root until the game sets its UI root).
    Node& UiRoot() const { return *uiRoot_; }
    void SetUiRoot(Node& root) { uiRoot_ = &root; }

  private:
    struct Command {
        int minArgs, maxArgs;
        Handler handler;
    };
    struct Problem {
        int line = 0;
        std::string reason;  // empty: none
    };
    void RegisterBuiltins();
    // Unknown commands and wrong argument counts, checked before the first command runs.
    Problem Validate() const;
    void Fail(int line, const std::string& reason);
    void Finish();

    App& app_;
    Node* uiRoot_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::pair<std::string, DumpSection>> dump_;
    std::function<void(int64_t)> clockAdvance_;
    std::vector<ScriptCommand> script_;
    size_t next_ = 0;
    bool validated_ = false;
    bool settled_ = false;
    int currentLine_ = 0;
    ScriptSteps pending_;
    std::optional<double> waitUntil_;
    bool pointerDown_ = false;
    Vec2 pointer_;
    bool finished_ = false;
    std::string error_;
};

}  // namespace engine
