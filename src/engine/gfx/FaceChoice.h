#pragma once
#include <string_view>
#include <vector>

#include "engine/gfx/Scripts.h"
#include "engine/gfx/TextLayout.h"

namespace engine {

// Gives every letter, with the marks written on it, the first face that has it: the face
// its script calls for, else the label's own face, else the fallback face whose script
// block it lies in (a fallback face is never opened for text outside its block, so the
// large CJK face stays unread for text without CJK characters). A letter no face has
// goes to the label's own face, which draws its one missing-glyph mark for it. Runs are
// split where the face changes; shaping keeps each run's script.
std::vector<ScriptRun> ChooseFaces(std::string_view utf8, const std::vector<ScriptRun>& scripts,
                                   TextMeasurer& faces, int px);

}  // namespace engine
