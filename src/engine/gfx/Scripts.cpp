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

bool IsNeutral(UScriptCode s) {
    return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN;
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

std::vector<ScriptRun> SplitScripts(std::string_view utf8) {
    std::vector<ScriptRun> runs;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    UScriptCode current = USCRIPT_COMMON;
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = c < 0 ? USCRIPT_COMMON : uscript_getScript(c, &status);
        if (U_FAILURE(status) || IsNeutral(script) || (!runs.empty() && script == current)) {
            if (runs.empty()) runs.push_back({0, 0, {}, FontRole::Primary});
            runs.back().end = static_cast<size_t>(i);
            continue;
        }
        if (runs.size() == 1 && IsNeutral(current)) {
            // Leading neutrals take the script of the first real character.
            runs.back().end = static_cast<size_t>(i);
        } else {
            runs.push_back({static_cast<size_t>(start), static_cast<size_t>(i), {}, FontRole::Primary});
        }
        current = script;
        runs.back().tag = uscript_getShortName(script);
        runs.back().role = RoleOf(script);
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
