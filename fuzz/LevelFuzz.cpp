// A level file's bytes through the loader the game plays with. A level it accepts obeys
// the board's rules and comes back unchanged through the editor's writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "level/LevelInvariants.h"
#include "level/LevelJson.h"
#include "level/LevelLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = game::LoadPlayableLevel(text, "fuzz");
    if (!level) return 0;
    BP_FUZZ_CHECK(game::CheckLevel(*level).empty());
    const game::LevelJsonResult again = game::ReadLevelJson(game::WriteLevelJson(*level));
    BP_FUZZ_CHECK(again.Complete());
    BP_FUZZ_CHECK(again.msg == *level);
    return 0;
}
