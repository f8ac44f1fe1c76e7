#include "engine/gfx/FaceChoice.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::array kChain = {FontRole::Primary, FontRole::Thai, FontRole::Cjk, FontRole::Devanagari};

struct Block {
    char32_t first, last;
};
constexpr Block kThaiBlocks[] = {{0x0E00, 0x0E7F}};
constexpr Block kDevanagariBlocks[] = {{0x0900, 0x097F}, {0x1CD0, 0x1CFF}, {0xA8E0, 0xA8FF}};
// The CJK scripts with their punctuation and forms, and the symbol blocks (arrows, shapes,
// enclosed numbers) the CJK face carries beside them; not the emoji planes.
constexpr Block kCjkBlocks[] = {
    {0x1100, 0x11FF}, {0x2000, 0x2BFF}, {0x2E80, 0x2FDF},   {0x2FF0, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF},   {0xF900, 0xFAFF},   {0xFE10, 0xFE1F},
    {0xFE30, 0xFE6F}, {0xFF00, 0xFFEF}, {0x1F200, 0x1F2FF}, {0x20000, 0x3FFFF},
};

template <size_t N>
bool InBlocks(const Block (&blocks)[N], char32_t c) {
    for (const Block& b : blocks)
        if (c >= b.first && c <= b.last) return true;
    return false;
}

// The label's own face may draw anything; a fallback face only its script's blocks.
bool Serves(FontRole role, char32_t c) {
    switch (role) {
        case FontRole::Thai:
            return InBlocks(kThaiBlocks, c);
        case FontRole::Cjk:
            return InBlocks(kCjkBlocks, c);
        case FontRole::Devanagari:
            return InBlocks(kDevanagariBlocks, c);
        default:
            return true;
    }
}

// Marks written on the letter before them.
bool IsMark(char32_t c) {
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

// Joiners, selectors and controls: shaping hides them, no face has to draw them.
bool NeedsNoGlyph(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The code point at byte i of the text, moving i past it; U+FFFD for a broken sequence.
char32_t Next(std::string_view utf8, int32_t& i, int32_t end) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, end, c);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// A letter with the marks on it: bytes [begin, end) of the text.
struct Cluster {
    int32_t begin = 0, end = 0;
    char32_t base = 0;
};

class Chooser {
  public:
    Chooser(std::string_view utf8, TextMeasurer& faces, int px) : utf8_(utf8), faces_(faces), px_(px) {}

    FontRole Choose(const Cluster& cluster, FontRole wanted) {
        if (HasAll(wanted, cluster)) return wanted;
        for (FontRole role : kChain)
            if (role != wanted && Serves(role, cluster.base) && HasAll(role, cluster)) return role;
        // No face has the letter with all its marks: the marks stay on their letter, and
        // the face of the letter draws the marks it lacks as missing.
        if (Has(wanted, cluster.base)) return wanted;
        for (FontRole role : kChain)
            if (role != wanted && Serves(role, cluster.base) && Has(role, cluster.base)) return role;
        return FontRole::Primary;
    }

  private:
    bool Has(FontRole role, char32_t c) { return NeedsNoGlyph(c) || faces_.Has(role, px_, c); }
    bool HasAll(FontRole role, const Cluster& cluster) {
        for (int32_t i = cluster.begin; i < cluster.end;)
            if (!Has(role, Next(utf8_, i, cluster.end))) return false;
        return true;
    }

    std::string_view utf8_;
    TextMeasurer& faces_;
    int px_;
};

}  // namespace

std::vector<ScriptRun> ChooseFaces(std::string_view utf8, const std::vector<ScriptRun>& scripts,
                                   TextMeasurer& faces, int px) {
    std::vector<ScriptRun> out;
    out.reserve(scripts.size());
    Chooser chooser(utf8, faces, px);
    // Neutral-only runs a moved character opened take the script of what follows them.
    bool lastNeutral = false;
    for (const ScriptRun& run : scripts) {
        const int32_t end = static_cast<int32_t>(run.end);
        for (int32_t i = static_cast<int32_t>(run.begin); i < end;) {
            Cluster cluster{i, i, 0};
            cluster.base = Next(utf8, i, end);
            for (int32_t j = i; j < end && IsMark(Next(utf8, j, end));) i = j;
            cluster.end = i;

            const FontRole role = chooser.Choose(cluster, run.role);
            const bool neutral = IsNeutral(cluster.base);
            ScriptRun* last = out.empty() ? nullptr : &out.back();
            const bool joins =
                last && last->end == static_cast<size_t>(cluster.begin) && last->role == role &&
                (role == run.role ? last->tag == run.tag || lastNeutral : neutral || lastNeutral);
            if (joins) {
                last->end = static_cast<size_t>(cluster.end);
                if (lastNeutral && !neutral) last->tag = run.tag;
                lastNeutral = lastNeutral && neutral;
            } else {
                out.push_back(
                    {static_cast<size_t>(cluster.begin), static_cast<size_t>(cluster.end), run.tag, role});
                lastNeutral = neutral;
            }
        }
    }
    return out;
}

}  // namespace engine
