/*
 * Moves a caret through UTF-8 text by byte offsets, so that it never stops inside a code point or
 * between a letter and the marks IsMark knows. Snap pulls an offset back to the start of its
 * letter, and Next and Previous build on it. CountChars and Prefix count code points instead, so
 * there a mark counts by itself.
 */
#include "engine/gfx/CaretSteps.h"

namespace engine::caret {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The code point starting at pos (0xfffd for a broken sequence).
char32_t Decode(std::string_view s, size_t pos) {
    // Bytes past the end read as 0, which is no continuation byte, so a sequence cut off by the
    // end decodes to 0xfffd.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(i < s.size() ? s[i] : 0); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for 1, 2 or 3 further bytes.
    char32_t cp = lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (!IsContinuation(static_cast<char>(byte(pos + i)))) return 0xfffd;
        cp = (cp << 6) | (byte(pos + i) & 0x3f);
    }
    return cp;
}

// Marks that sit on the letter before them, in the scripts the game is written in.
bool IsMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036f) || cp == 0x0e31 || (cp >= 0x0e34 && cp <= 0x0e3a) ||
           (cp >= 0x0e47 && cp <= 0x0e4e) || (cp >= 0x1ab0 && cp <= 0x1aff) ||
           (cp >= 0x1dc0 && cp <= 0x1dff) || (cp >= 0x20d0 && cp <= 0x20ff) || (cp >= 0xfe20 && cp <= 0xfe2f);
}

size_t NextCodePoint(std::string_view s, size_t pos) {
    if (pos >= s.size()) return s.size();
    ++pos;
    while (pos < s.size() && IsContinuation(s[pos])) ++pos;
    return pos;
}

}  // namespace

size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string_view Prefix(std::string_view s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; i < s.size(); ++i) {
        // Stops at the lead byte of the code point after the last one wanted, so a sequence is
        // never split; with too few code points the whole text is returned.
        if (!IsContinuation(s[i]) && n++ == chars) break;
    }
    return s.substr(0, i);
}

size_t PreviousCodePoint(std::string_view s, size_t pos) {
    if (pos > s.size()) pos = s.size();
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && IsContinuation(s[pos])) --pos;
    return pos;
}

size_t Next(std::string_view s, size_t pos) {
    // From 0 in "e" followed by U+0301, the step over "e" gives 1 and the two-byte mark moves it
    // to 3.
    pos = NextCodePoint(s, Snap(s, pos));
    while (pos < s.size() && IsMark(Decode(s, pos))) pos = NextCodePoint(s, pos);
    return pos;
}

size_t Previous(std::string_view s, size_t pos) {
    // The inner Snap finds the current letter, the step back lands on the last code point before
    // it, perhaps a mark, and the outer Snap goes on to that mark's letter.
    return Snap(s, PreviousCodePoint(s, Snap(s, pos)));
}

// A mark with no letter before it stays reachable at offset 0.
size_t Snap(std::string_view s, size_t pos) {
    if (pos >= s.size()) return s.size();
    while (pos > 0 && IsContinuation(s[pos])) --pos;
    while (pos > 0 && IsMark(Decode(s, pos))) pos = PreviousCodePoint(s, pos);
    return pos;
}

}  // namespace engine::caret
