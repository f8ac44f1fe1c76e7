#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which face of a font family draws a run: the chosen font covers Latin, Cyrillic,
// Greek and Vietnamese; the others come from dedicated Noto faces.
enum class FontRole { Primary, Thai, Cjk, Devanagari };

struct ScriptRun {
    size_t begin = 0;  // byte offsets into the UTF-8 text
    size_t end = 0;
    std::string tag;  // ISO 15924 code for shaping, e.g. "Latn", "Thai", "Hani"
    FontRole role = FontRole::Primary;
};

// Whether a character belongs to no script of its own (spaces, digits, punctuation, symbols,
// marks): it takes the script of the text around it.
bool IsNeutral(char32_t c);

// Splits UTF-8 text into runs of one script. Spaces, digits, punctuation and marks
// join the run they sit in, so they are shaped with their neighbours.
std::vector<ScriptRun> SplitScripts(std::string_view utf8);

// Byte offsets where a line may break, excluding 0 and including the end of the text.
// A new line character ends the piece before such an offset.
std::vector<size_t> FindLineBreaks(std::string_view utf8);

// Byte offsets of user-perceived character boundaries (for breaking a word that is
// wider than the line), excluding 0, including the end.
std::vector<size_t> FindCharacterBreaks(std::string_view utf8);

}  // namespace engine
