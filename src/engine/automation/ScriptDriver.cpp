/*
 * Plays a parsed script against the app, a slice at a time, from a frame hook. A command's handler
 * checks its arguments and either acts at once or queues steps; Step empties that queue before it
 * takes the next command and returns to the app whenever a wait is due. Names and argument counts
 * are checked once, on the first step, so commands must be registered before it. Success, failure
 * and quit all set the same finished flag, after which stepping does nothing until a script is
 * loaded again.
 */
#include "engine/automation/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/automation/NodePath.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/InputField.h"
#include "engine/sdl/App.h"
#include "engine/sdl/Clipboard.h"

namespace engine {
namespace {

constexpr int kScriptPointer = 0;
// Summed frame times can fall a hair short of a wait's end; without this slack such a wait would
// cost an extra frame.
constexpr double kTimeEpsilon = 1e-6;
// A day of game time is already millions of frames; a longer wait would never end.
constexpr int kLongestWaitSeconds = 86400;

// The whole text must be the number: "1.5s", an empty text and a value out of range all give
// nullopt.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan", which would slip through later range checks or never
        // compare as reached.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::string Quoted(std::string_view s) {
    std::string q(1, '\'');
    q.append(s);
    q.push_back('\'');
    return q;
}

}  // namespace

// The built-ins go in first, so a game that registers one of their names replaces it.
ScriptDriver::ScriptDriver(App& app, Node& uiRoot) : app_(app), uiRoot_(&uiRoot) {
    RegisterBuiltins();
}

bool ScriptDriver::Load(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = Files::Read(file);
    if (!text) {
        error = "cannot read script " + file.string();
        return false;
    }
    LoadText(*text);
    return true;
}

// Resets everything about the run, an earlier failure included, and asks for a new validation.
// Registered commands, dump sections and the pointer's state are kept.
void ScriptDriver::LoadText(std::string_view text) {
    script_ = ParseScript(text);
    next_ = 0;
    pending_ = {};
    waitUntil_.reset();
    validated_ = false;
    settled_ = false;
    finished_ = false;
    error_.clear();
}

void ScriptDriver::Attach() {
    // The hook holds this driver's address, so the driver must stay alive and in place while the
    // app runs frames.
    app_.AddFrameHook([this] { Step(); });
}

void ScriptDriver::RegisterCommand(std::string name, int minArgs, int maxArgs, Handler handler) {
    commands_[std::move(name)] = {minArgs, maxArgs, std::move(handler)};
}

void ScriptDriver::RegisterDumpSection(std::string key, DumpSection section) {
    std::erase_if(dump_, [&](const auto& entry) { return entry.first == key; });
    dump_.emplace_back(std::move(key), std::move(section));
}

// Reports the first problem in script order. Argument values are not looked at here; the handlers
// judge those when their line is reached.
ScriptDriver::Problem ScriptDriver::Validate() const {
    for (const ScriptCommand& c : script_) {
        auto it = commands_.find(c.name);
        if (it == commands_.end()) return {c.line, "unknown command " + Quoted(c.name)};
        const Command& rule = it->second;
        const int n = static_cast<int>(c.args.size());
        if (n < rule.minArgs || (rule.maxArgs >= 0 && n > rule.maxArgs)) {
            // The texts come out as "2 arguments" for 2 and 2, "0 to 1 argument" for 0 and 1, and
            // "at least 1 argument" for 1 and -1; the plural follows the last number named.
            const bool upTo = rule.maxArgs >= 0 && rule.maxArgs != rule.minArgs;
            const int last = upTo ? rule.maxArgs : rule.minArgs;
            std::string expected = (rule.maxArgs < 0 ? "at least " : "") + std::to_string(rule.minArgs) +
                                   (upTo ? " to " + std::to_string(rule.maxArgs) : "");
            return {c.line, c.name + " takes " + expected + " argument" + (last == 1 ? "" : "s") + ", got " +
                                std::to_string(n)};
        }
    }
    return {};
}

// The stored text is what makes Failed() true; Finish leaves it empty.
void ScriptDriver::Fail(int line, const std::string& reason) {
    error_ = "script:" + std::to_string(line) + ": " + reason;
    std::cerr << error_ << std::endl;
    Log::Error(error_);
    finished_ = true;
    app_.Quit(kExitFailure);
}

void ScriptDriver::Finish() {
    finished_ = true;
    Log::Info("script: done");
    app_.Quit(0);
}

void ScriptDriver::Step() {
    if (finished_) return;
    if (!validated_) {
        validated_ = true;
        if (Problem problem = Validate(); !problem.reason.empty()) return Fail(problem.line, problem.reason);
    }
    // Read once per step, so waits that start in this step count from the same frame time.
    const double now = app_.GetWorld().GetClock().UnscaledTime();
    if (waitUntil_) {
        // With frames of 1/60 s, a wait of 0.05 set at 1.0 ends on the third frame after it.
        if (now + kTimeEpsilon < *waitUntil_) return;
        waitUntil_.reset();
    }
    for (;;) {
        while (!pending_.steps_.empty()) {
            // Taken off the queue before it runs, so an action that alters the queue cannot
            // destroy the step being executed.
            ScriptSteps::Step step = std::move(pending_.steps_.front());
            pending_.steps_.pop_front();
            if (step.action) {
                // Steps may run many frames after their handler returned, so the line number comes
                // from currentLine_.
                if (std::string problem = step.action(); !problem.empty()) return Fail(currentLine_, problem);
                if (finished_) return;
            } else if (step.wait > 0) {
                // A wait of zero matches neither branch and is dropped without letting a frame
                // pass.
                waitUntil_ = now + step.wait;
                return;
            }
        }
        if (next_ >= script_.size()) {
            // One more frame, so that input queued by the last command takes effect.
            if (settled_) return Finish();
            settled_ = true;
            // Twice the slack, because the check above forgives one: the clock has to move on
            // before Finish is reached, and a second call at the same time still returns.
            waitUntil_ = now + 2 * kTimeEpsilon;
            return;
        }
        const ScriptCommand& command = script_[next_++];
        currentLine_ = command.line;
        // The lookup needs no end check, since Validate has found every name and commands are
        // never removed. The queue is empty here, so what the handler adds runs on the next round,
        // before another command is read.
        if (std::string problem = commands_.find(command.name)->second.handler(command, pending_);
            !problem.empty())
            return Fail(command.line, problem);
        // The quit command sets the flag inside its handler; without this test the lines after it
        // would still run.
        if (finished_) return;
    }
}

// The position is remembered because Up takes none and lifts where the pointer last was. The
// returned texts fail the script when the calls come out of order.
std::string ScriptDriver::Down(Vec2 design) {
    if (pointerDown_) return "pointer is already down";
    pointerDown_ = true;
    pointer_ = design;
    app_.PointerDown(kScriptPointer, PointerKind::Touch, design);
    return {};
}

std::string ScriptDriver::Move(Vec2 design) {
    if (!pointerDown_) return "pointer is not down";
    pointer_ = design;
    app_.PointerMove(kScriptPointer, design);
    return {};
}

std::string ScriptDriver::Up() {
    if (!pointerDown_) return "pointer is not down";
    pointerDown_ = false;
    app_.PointerUp(kScriptPointer, pointer_);
    return {};
}

Node* ScriptDriver::FindNode(std::string_view path) const {
    return FindNodeByPath(*uiRoot_, path);
}

Vec2 ScriptDriver::DesignCentre(const Node& node) {
    // The centre goes from the node's local space to world space and then to design pixels, the
    // unit the pointer calls take.
    return WorldToDesign(node.TransformPoint(node.LocalRect().Center()));
}

nlohmann::ordered_json ScriptDriver::DumpState() const {
    // Starts as an object, so a dump without sections is written as {} and not as null.
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    for (const auto& [key, section] : dump_) {
        nlohmann::ordered_json value = section();
        if (!value.is_discarded()) state[key] = std::move(value);
    }
    return state;
}

// The helper lambdas are local to this function, so the handlers that outlive it capture them by
// value.
void ScriptDriver::RegisterBuiltins() {
    auto point = [](const ScriptCommand& c, Vec2& out) -> std::string {
        // Indexes two words without a check; the commands using it are registered with exactly two
        // arguments.
        auto x = Number<float>(c.args[0]), y = Number<float>(c.args[1]);
        if (!x || !y) return "bad coordinates " + Quoted(c.rest);
        out = {*x, *y};
        return {};
    };
    auto tapAt = [this](ScriptSteps& steps, Vec2 p) {
        // The point is copied into the step. The wait keeps press and release in different frames:
        // 0.05 s is three frames of 1/60 s.
        steps.Do([this, p] { return Down(p); });
        steps.Wait(kTapSeconds);
        steps.Do([this] { return Up(); });
    };

    RegisterCommand("wait", 1, 1, [](const ScriptCommand& c, ScriptSteps& steps) -> std::string {
        auto s = Number<double>(c.args[0]);
        if (!s || *s < 0) return "bad seconds " + Quoted(c.args[0]);
        // The limit itself is accepted. Zero is too, and passes no frame.
        if (*s > kLongestWaitSeconds)
            return "bad seconds " + Quoted(c.args[0]) + " (at most " + std::to_string(kLongestWaitSeconds) +
                   ")";
        steps.Wait(*s);
        return {};
    });
    RegisterCommand("down", 2, 2, [this, point](const ScriptCommand& c, ScriptSteps& steps) {
        Vec2 p;
        std::string problem = point(c, p);
        if (problem.empty()) steps.Do([this, p] { return Down(p); });
        return problem;
    });
    RegisterCommand("move", 2, 2, [this, point](const ScriptCommand& c, ScriptSteps& steps) {
        Vec2 p;
        std::string problem = point(c, p);
        if (problem.empty()) steps.Do([this, p] { return Move(p); });
        return problem;
    });
    RegisterCommand("up", 0, 0, [this](const ScriptCommand&, ScriptSteps& steps) {
        steps.Do([this] { return Up(); });
        return std::string();
    });
    RegisterCommand("tap", 2, 2, [point, tapAt](const ScriptCommand& c, ScriptSteps& steps) {
        Vec2 p;
        std::string problem = point(c, p);
        if (problem.empty()) tapAt(steps, p);
        return problem;
    });
    RegisterCommand("tap-node", 1, -1,
                    [this, tapAt](const ScriptCommand& c, ScriptSteps& steps) -> std::string {
                        // The path is the whole rest of the line, so it may contain spaces. The
                        // node is looked up once, when the command is reached, and the tap keeps
                        // that position even if the node moves before the release.
                        Node* node = FindNode(c.rest);
                        if (!node) return "no active node " + c.rest;
                        tapAt(steps, DesignCentre(*node));
                        return {};
                    });
    RegisterCommand("expect-node", 1, -1, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        // Judges the current frame only and does not retry, so a script has to wait first for a
        // node that appears later.
        return FindNode(c.rest) ? "" : "expected an active node " + c.rest;
    });
    RegisterCommand("expect-no-node", 1, -1, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        return FindNode(c.rest) ? "expected no active node " + c.rest : "";
    });
    RegisterCommand("focus-node", 1, -1, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        Node* node = FindNode(c.rest);
        if (!node) return "no active node " + c.rest;
        auto* field = node->GetComponent<InputField>();
        if (!field) return "node " + c.rest + " is not an input field";
        field->Focus();
        return {};
    });
    RegisterCommand("type", 0, -1, [](const ScriptCommand& c, ScriptSteps&) -> std::string {
        InputField* field = InputField::Focused();
        if (!field) return "no input field has focus";
        // The text is taken as written, without escapes; "type" alone sets an empty text. A word
        // that starts with '#' never gets here, as the parser cut it off as a comment.
        field->SetText(c.rest);
        return {};
    });
    // Quoted text for the focused field: typed at the caret as the platform's text input
    // delivers it, or what an input method is composing.
    auto fieldText = [this](const char* name, void (InputField::*apply)(std::string_view)) {
        RegisterCommand(name, 1, -1, [apply](const ScriptCommand& c, ScriptSteps&) -> std::string {
            std::string text, error;
            // Uses the rest because a quoted text may hold spaces. An empty text is written as "",
            // which still counts as the one required argument.
            if (!UnquoteScriptText(c.rest, text, error)) return error;
            InputField* field = InputField::Focused();
            if (!field) return "no input field has focus";
            (field->*apply)(text);
            return {};
        });
    };
    fieldText("insert-text", &InputField::InsertText);
    fieldText("compose", &InputField::SetComposition);
    // The rest of the line, or a quoted text (a recorded session writes it so).
    RegisterCommand("clipboard", 0, -1, [](const ScriptCommand& c, ScriptSteps&) -> std::string {
        std::string text = c.rest, error;
        // Only a leading quote switches to the escaped form; other text is copied as it stands.
        if (c.rest.starts_with('"') && !UnquoteScriptText(c.rest, text, error)) return error;
        return CopyToClipboard(text, error) ? "" : error;
    });
    RegisterCommand("key", 2, 2, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        if (c.args[1] != "down" && c.args[1] != "up")
            return "key state must be down or up, got " + Quoted(c.args[1]);
        // The check above leaves "up" as the only other value.
        app_.SetKey(c.args[0], c.args[1] == "down");
        return {};
    });
    RegisterCommand("background", 0, 0, [this](const ScriptCommand&, ScriptSteps&) {
        // As in the window: a pointer held while the game leaves is let go.
        pointerDown_ = false;
        // The driver's own flag is already cleared, so an "up" or "move" right after this command
        // fails until a new "down".
        app_.EnterBackground();
        return std::string();
    });
    RegisterCommand("foreground", 0, 0, [this](const ScriptCommand&, ScriptSteps&) {
        app_.GetLifecycle().Notify(AppEvent::Resume);
        return std::string();
    });
    RegisterCommand("quit", 0, 0, [this](const ScriptCommand&, ScriptSteps&) {
        // Ends at once, without the extra frame that reaching the end of the script grants.
        finished_ = true;
        app_.Quit(0);
        return std::string();
    });
    RegisterCommand("clock-advance", 1, 1, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        auto ms = Number<int64_t>(c.args[0]);
        if (!ms || *ms < 0) return "bad milliseconds " + Quoted(c.args[0]);
        if (*ms > kLatestWallClockMs)
            return "bad milliseconds " + Quoted(c.args[0]) + " (at most " +
                   std::to_string(kLatestWallClockMs) + ")";
        // Calling an empty std::function would throw, so a missing clock becomes an ordinary
        // script failure.
        if (!clockAdvance_) return "no network clock to advance";
        clockAdvance_(*ms);
        return {};
    });
    RegisterCommand("dump", 1, -1, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        if (!Files::WriteAtomic(c.rest, JsonText(DumpState(), 2) + "\n")) return "cannot write " + c.rest;
        return {};
    });
    RegisterCommand("screenshot", 1, -1, [this](const ScriptCommand& c, ScriptSteps&) -> std::string {
        std::string problem;
        app_.Screenshot(c.rest, problem);
        // Screenshot's own error text is the result; if it stays empty, the command has succeeded.
        return problem;
    });
    RegisterDumpSection("focus", [this] {
        InputField* field = InputField::Focused();
        // With no focused field the value is an empty string, so the key is still present. The
        // root is read at dump time and follows SetUiRoot.
        return nlohmann::ordered_json(field ? PathOfNode(*field->GetNode(), *uiRoot_) : "");
    });
}

}  // namespace engine
