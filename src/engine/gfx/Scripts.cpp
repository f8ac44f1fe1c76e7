#include "engine/gfx/Scripts.h"

#include <unicode/ubrk.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "engine/Log.h"

namespace engine {
namespace {

FontRole RoleOf(UScriptCode script) {
    switch (script) {
        case USCRIPT_THAI:
            return FontRole::Thai;
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_HANGUL:
        case USCRIPT_BOPOMOFO:
            return FontRole::Cjk;
        case USCRIPT_DEVANAGARI:
            return FontRole::Devanagari;
        default:
            return FontRole::Primary;
    }
}

bool IsNeutralScript(UScriptCode s) {
    return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN;
}

// The CJK faces carry Latin digits and punctuation; the Thai and Devanagari faces carry
// almost none of them, so spaces, digits and "!" beside Thai would draw as boxes.
bool FaceHasNeutrals(FontRole role) {
    return role == FontRole::Primary || role == FontRole::Cjk;
}

// Shared characters that only one script's face draws count as that script.
UScriptCode OwnerOf(UChar32 c, UScriptCode script) {
    if (c == 0x0E3F) return USCRIPT_THAI;                       // baht sign
    if (c == 0x0964 || c == 0x0965) return USCRIPT_DEVANAGARI;  // danda
    return script;
}

UScriptCode ScriptOf(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = c < 0 ? USCRIPT_COMMON : uscript_getScript(c, &status);
    return U_FAILURE(status) ? USCRIPT_COMMON : OwnerOf(c, script);
}

// Walks an ICU break iterator of the given kind over the text.
template <typename Visit>
void ForEachBoundary(UBreakIteratorType type, std::string_view utf8, Visit visit) {
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &status);
    if (U_SUCCESS(status)) ubrk_setUText(it, text, &status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("text: break iterator unavailable: ") + u_errorName(status));
        visit(utf8.size());
    } else {
        for (int32_t b = ubrk_next(it); b != UBRK_DONE; b = ubrk_next(it)) visit(static_cast<size_t>(b));
    }
    if (it) ubrk_close(it);
    if (text) utext_close(text);
}

}  // namespace

bool IsNeutral(char32_t c) {
    return IsNeutralScript(ScriptOf(static_cast<UChar32>(c)));
}

std::vector<ScriptRun> SplitScripts(std::string_view utf8) {
    std::vector<ScriptRun> runs;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        const UScriptCode script = ScriptOf(c);

        if (IsNeutralScript(script)) {
            // Marks stay on their base; other neutrals join the run they sit in only when
            // its face has them, else they open a primary run.
            const bool joins =
                !runs.empty() && (script == USCRIPT_INHERITED || FaceHasNeutrals(runs.back().role));
            if (joins) {
                runs.back().end = static_cast<size_t>(i);
            } else {
                runs.push_back({static_cast<size_t>(start), static_cast<size_t>(i), {}, FontRole::Primary});
            }
            continue;
        }

        const FontRole role = RoleOf(script);
        const std::string tag = uscript_getShortName(script);
        ScriptRun* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->role == role && (last->tag.empty() || last->tag == tag)) {
            last->end = static_cast<size_t>(i);
            last->tag = tag;
        } else if (last && last->tag.empty() && role == FontRole::Primary) {
            // Leading neutrals of a primary run take its script for shaping.
            last->end = static_cast<size_t>(i);
            last->tag = tag;
        } else {
            runs.push_back({static_cast<size_t>(start), static_cast<size_t>(i), tag, role});
        }
    }
    for (auto& run : runs)
        if (run.tag.empty()) run.tag = "Latn";
    return runs;
}

std::vector<size_t> FindLineBreaks(std::string_view utf8) {
    std::vector<size_t> breaks;
    if (utf8.empty()) return breaks;
    ForEachBoundary(UBRK_LINE, utf8, [&](size_t at) { breaks.push_back(at); });
    return breaks;
}

std::vector<size_t> FindCharacterBreaks(std::string_view utf8) {
    std::vector<size_t> breaks;
    if (utf8.empty()) return breaks;
    ForEachBoundary(UBRK_CHARACTER, utf8, [&](size_t at) { breaks.push_back(at); });
    return breaks;
}

}  // namespace engine
