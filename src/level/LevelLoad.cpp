#include "level/LevelLoad.h"

#include <string>

#include "engine/Log.h"
#include "level/LevelInvariants.h"
#include "level/LevelJson.h"

namespace game {

std::optional<LevelDataMsg> LoadPlayableLevel(std::string_view text, std::string_view source) {
    const std::string where(source);
    LevelJsonResult read = ReadLevelJson(text);
    for (const auto& fault : read.faults) {
        if (fault.problem == LevelJsonProblem::MissingKey)
            engine::Log::Warning("level " + where + ": " + fault.reason + ", using its default");
        else
            engine::Log::Error("level " + where + ": " + fault.reason);
    }
    if (!read.Usable()) return std::nullopt;
    const auto violations = CheckLevel(read.msg);
    for (const auto& violation : violations)
        engine::Log::Error("level " + where + ": " + RuleName(violation.rule) + ": " + violation.reason);
    if (!violations.empty()) return std::nullopt;
    return std::move(read.msg);
}

}  // namespace game
