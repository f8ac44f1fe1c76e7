#pragma once
#include <cstddef>
#include <string_view>

// Where a text caret may stand in UTF-8 text: between characters, never inside one, and
// never between a letter and the marks written on it (Thai vowels and tones, Vietnamese
// accents typed as combining marks), so the caret steps over what reads as one letter.
namespace engine::caret {

// Characters (code points) in s.
size_t CountChars(std::string_view s);
// The first `chars` characters of s.
std::string_view Prefix(std::string_view s, size_t chars);
// The next and the previous caret stop from byte offset pos (pos itself at the ends).
size_t Next(std::string_view s, size_t pos);
size_t Previous(std::string_view s, size_t pos);
// The start of the code point before pos: what one backspace takes.
size_t PreviousCodePoint(std::string_view s, size_t pos);
// The stop at or before pos (pos moved off the middle of a character or a letter's marks).
size_t Snap(std::string_view s, size_t pos);

}  // namespace engine::caret
