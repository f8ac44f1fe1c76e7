/*
 * Gives the script driver commands that play and steer the puzzle, and dump sections that describe
 * its state as JSON. A command handler checks what it can at once and queues steps; the steps do
 * the work later. Both report through a string, where empty means success and other text is the
 * error. The registered callbacks keep references to the driver, hub and preference store, so
 * these must outlive the registration.
 */
#include "game/GameAutomation.h"

#include <string>
#include <vector>

#include "engine/automation/NodePath.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/gfx/Text.h"
#include "foundation/NumberText.h"
#include "foundation/PrefStore.h"
#include "game/BoardQuery.h"
#include "game/GameManager.h"
#include "ui/QUIManager.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Presses on the first cell, moves through the others one frame apart and lifts the finger.
// Block positions are read when each step runs, so the board may still be settling.
void QueueDrag(engine::ScriptDriver& driver, GameManager& hub, std::vector<int> cells,
               engine::ScriptSteps& steps) {
    constexpr double kFrame = 1.0 / 60.0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The cell and the first flag are captured by value, because the loop and the cells vector
        // are gone when the step runs.
        steps.Do([&driver, &hub, cell = cells[i], first = i == 0]() -> std::string {
            engine::Node* block = BlockAt(hub, cell);
            if (!block) return "no block at cell " + std::to_string(cell);
            return first ? driver.Down(BlockCentre(*block)) : driver.Move(BlockCentre(*block));
        });
        steps.Wait(kFrame);
    }
    // Lifting the finger is a step of its own after the last move and its frame of waiting, so the
    // last block is entered before the stroke ends.
    steps.Do([&driver] { return driver.Up(); });
    steps.Wait(kFrame);
}

// Lists the visible panels by layer. A layer without panels still gets its key, with an empty
// array, so a script can rely on the keys.
Json Panels() {
    Json panels = Json::object();
    for (ui::QUILEVELTYPE level :
         {ui::QUILEVELTYPE::Main, ui::QUILEVELTYPE::Middle, ui::QUILEVELTYPE::Tip, ui::QUILEVELTYPE::Pop}) {
        Json names = Json::array();
        for (const ui::QUIBase* panel : ui::QUIManager::Instance->Visible(level)) {
            names.push_back(std::string(ui::QUITYPEName(panel->UIType)));
        }
        panels[std::string(ui::QUILEVELTYPEName(level))] = names;
    }
    return panels;
}

void CollectTexts(engine::Node& uiRoot, const engine::Node& panel, const engine::Node& node, Json& out) {
    // An inactive node ends the descent, so its whole subtree is left out. A node whose Text is
    // merely disabled is skipped below, but its children are still visited.
    if (!node.ActiveInHierarchy()) return;
    if (const auto* text = node.GetComponent<engine::Text>(); text && text->IsActiveAndEnabled()) {
        const std::string path = engine::ShortPathOfNode(uiRoot, panel, node);
        // A namesake that an earlier node hides cannot be reached by its path; the first keeps it.
        if (!out.contains(path)) out[path] = text->GetText();
    }
    // Children come after their parent and in child order, which decides which of two equal paths
    // counts as the first.
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectTexts(uiRoot, panel, *node.Child(i), out);
}

// What every open panel's labels show, by the path tap-node takes.
Json Texts(engine::Node& uiRoot) {
    Json out = Json::object();
    for (ui::QUILEVELTYPE level :
         {ui::QUILEVELTYPE::Main, ui::QUILEVELTYPE::Middle, ui::QUILEVELTYPE::Tip, ui::QUILEVELTYPE::Pop}) {
        for (const ui::QUIBase* panel : ui::QUIManager::Instance->Visible(level)) {
            // The panel's node is passed twice: as the base for the paths and as the node where
            // the walk begins.
            CollectTexts(uiRoot, *panel->GetNode(), *panel->GetNode(), out);
        }
    }
    return out;
}

Json Board(const GameManager& hub) {
    Json centres = Json::array();
    const std::vector<int> cells = BoardCells(hub);
    for (int cell : cells) {
        // The cells were just read from the same board, so BlockAt finds a block for each and the
        // dereference holds.
        const engine::Vec2 c = BlockCentre(*BlockAt(hub, cell));
        centres.push_back({c.x, c.y});
    }
    const std::vector<int> stroke = StrokeCells(hub);
    // The editor's grid has no start block: its stroke begins wherever the designer drew it.
    const std::vector<int>& startFrom = hub.mode == Mode::Edit ? stroke : cells;
    // The centres run parallel to the cells. The start is -1 when there is no cell to name: an
    // empty board, or in edit mode an empty stroke.
    return {{"row", hub.row},
            {"col", hub.col},
            {"cells", cells},
            {"centres", centres},
            {"start", startFrom.empty() ? -1 : startFrom.front()},
            {"stroke", stroke}};
}

Json Prefs(const PrefStore& prefs) {
    Json out = Json::object();
    for (const auto& [key, value] : prefs.Entries()) {
        // The type is stored beside the value because JSON numbers alone would not tell an int
        // from a float. The last branch takes the entry to be a string, and std::get throws if it
        // is anything else.
        if (const int* i = std::get_if<int>(&value)) {
            out[key] = {{"type", "int"}, {"value", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // Through the float's own text so 0.1 dumps as 0.1, not 0.100000001490116.
            out[key] = {{"type", "float"},
                        {"value", NumberText::ParseDouble(NumberText::Format(*f)).value_or(*f)}};
        } else {
            out[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    return out;
}

// prefs-set KEY int|float|string VALUE; a string value is the rest of the line.
std::string SetPref(PrefStore& prefs, const engine::ScriptCommand& command) {
    // Reading up to args[2] relies on prefs-set being registered with a minimum of three
    // arguments.
    const std::string& key = command.args[0];
    const std::string& type = command.args[1];
    if (type == "string") {
        // The search for the type word starts behind the key, so a key that contains it does no
        // harm. For "string_a string  hello world" the key ends at 8, the type is found at 9 and
        // ends at 15, and the value starts at 17, keeping its inner space.
        const size_t at = command.rest.find(type, command.rest.find(key) + key.size()) + type.size();
        const size_t start = command.rest.find_first_not_of(' ', at);
        prefs.SetString(key, start == std::string::npos ? "" : command.rest.substr(start));
    } else if (type == "int") {
        const std::optional<int> value = NumberText::ParseInt(command.args[2]);
        // A number that does not parse returns here, before the store is touched.
        if (!value) return "bad int \"" + command.args[2] + "\"";
        prefs.SetInt(key, *value);
    } else if (type == "float") {
        const std::optional<float> value = NumberText::ParseFloat(command.args[2]);
        if (!value) return "bad float \"" + command.args[2] + "\"";
        prefs.SetFloat(key, *value);
    } else {
        return "bad type \"" + type + "\" (int, float or string)";
    }
    return {};
}

}  // namespace

void RegisterPuzzleAutomation(engine::ScriptDriver& driver, GameManager& hub, PrefStore& prefs) {
    driver.RegisterCommand(
        "solve", 0, 0, [&driver, &hub](const engine::ScriptCommand&, engine::ScriptSteps& steps) {
            // Checked while the steps are being queued, since the solution below is read from the
            // layout at that point. Whether the board accepts input is checked only when the step
            // runs.
            if (!hub.HasLayout()) return std::string("no level is loaded");
            // Dragged while the board ignores input, it would silently do nothing.
            steps.Do([&hub] {
                return hub.isStart ? std::string() : std::string("the board is not accepting input");
            });
            QueueDrag(driver, hub, hub.dataMsg.DesignedSolution(), steps);
            return std::string();
        });
    driver.RegisterCommand("drag-cells", 1, -1,
                           [&driver, &hub](const engine::ScriptCommand& command, engine::ScriptSteps& steps) {
                               std::vector<int> cells;
                               // All the arguments are parsed before anything is queued, so one
                               // bad cell refuses the whole command instead of leaving a drag half
                               // done.
                               for (const std::string& arg : command.args) {
                                   const std::optional<int> cell = NumberText::ParseInt(arg);
                                   if (!cell) return "bad cell \"" + arg + "\"";
                                   cells.push_back(*cell);
                               }
                               QueueDrag(driver, hub, std::move(cells), steps);
                               return std::string();
                           });
    driver.RegisterCommand("prefs-set", 3, -1,
                           [&prefs](const engine::ScriptCommand& command, engine::ScriptSteps& steps) {
                               // The command is copied into the step, which may run after the
                               // handler's reference has ended. A bad type or number is therefore
                               // reported by the step and not by the handler.
                               steps.Do([&prefs, command] { return SetPref(prefs, command); });
                               return std::string();
                           });
    driver.RegisterCommand(
        "open-panel", 1, -1, [](const engine::ScriptCommand& command, engine::ScriptSteps& steps) {
            const std::optional<ui::QUITYPE> kind = ui::QUITYPEFromName(command.args[0]);
            if (!kind) return "unknown panel kind \"" + command.args[0] + "\"";
            // No panel kind takes arguments yet; refusing them beats ignoring a typo.
            if (command.args.size() > 1) return command.args[0] + " takes no arguments";
            // The capture unwraps the optional, so the step holds a plain kind that has already
            // been checked.
            steps.Do([kind = *kind] {
                ui::QUIManager::Instance->OpenUI(kind);
                // Visibility right after the call decides the result, so a panel that did not
                // appear fails the step by name.
                return ui::QUIManager::Instance->IsVisible(kind)
                           ? std::string()
                           : "panel " + std::string(ui::QUITYPEName(kind)) + " did not open";
            });
            return std::string();
        });
    // The sections read through their references when they are called, so each dump shows the
    // state of that moment and not that of registration.
    driver.RegisterDumpSection("levelIndex", [&hub] { return Json(hub.levelIndex); });
    driver.RegisterDumpSection("isStart", [&hub] { return Json(hub.isStart); });
    driver.RegisterDumpSection("panelType", [&hub] { return Json(PanelTypeName(hub.panelType)); });
    driver.RegisterDumpSection("panels", [] { return Panels(); });
    driver.RegisterDumpSection("focus", [] {
        const ui::QUIBase* current = ui::QUIManager::Instance->CurrentUI();
        // An empty string stands for no current panel, which keeps the section's type the same in
        // both cases.
        return Json(current ? std::string(ui::QUITYPEName(current->UIType)) : "");
    });
    driver.RegisterDumpSection("board", [&hub] { return Board(hub); });
    driver.RegisterDumpSection("prefs", [&prefs] { return Prefs(prefs); });
    // The root is asked for at each dump and not captured once.
    driver.RegisterDumpSection("texts", [&driver] { return Texts(driver.UiRoot()); });
}

}  // namespace game
