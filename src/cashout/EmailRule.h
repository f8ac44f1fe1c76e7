#pragma once
#include <string_view>

namespace cashout {

// The most an e-mail field takes, in characters (the longest address mail systems accept).
inline constexpr int kEmailFieldLimit = 254;

// Whether some part of the text is an e-mail address: word characters (a letter or
// combining mark of any script, a decimal digit of any script, connector punctuation)
// around one at sign and a dot. The search is bounded: a text it cannot decide within
// its limits, or that is not valid UTF-8, is not an address.
bool IsEmail(std::string_view text);

}  // namespace cashout
