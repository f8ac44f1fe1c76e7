/*
 * Turns a level file's text into a playable record by running the JSON reader and then the rule
 * check, sorting what they find into tolerated missing keys and fatal problems. A record comes out
 * only when there is no problem; the logging variant adds the source to each message.
 */
#include "level/LevelLoad.h"

#include "engine/Log.h"
#include "level/LevelInvariants.h"
#include "level/LevelJson.h"

namespace game {

PlayableLevel CheckPlayableLevel(std::string_view text) {
    PlayableLevel result;
    LevelJsonResult read = ReadLevelJson(text);
    for (const auto& fault : read.faults)
        (fault.problem == LevelJsonProblem::MissingKey ? result.missingKeys : result.problems)
            .push_back(fault.reason);
    if (!read.Usable()) return result;
    // Defaults are checked too: a missing blockIndex stays empty and so ends here as a problem.
    for (const auto& violation : CheckLevel(read.msg))
        result.problems.push_back(std::string(RuleName(violation.rule)) + ": " + violation.reason);
    if (result.problems.empty()) result.msg = std::move(read.msg);
    return result;
}

std::optional<LevelDataMsg> LoadPlayableLevel(std::string_view text, std::string_view source) {
    const std::string where(source);
    PlayableLevel level = CheckPlayableLevel(text);
    for (const auto& reason : level.missingKeys)
        engine::Log::Warning("level " + where + ": " + reason + ", using its default");
    for (const auto& reason : level.problems) engine::Log::Error("level " + where + ": " + reason);
    return std::move(level.msg);
}

}  // namespace game
