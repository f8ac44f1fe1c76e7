#pragma once
#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
namespace Base64 {

std::string Encode(std::string_view bytes);
// Nothing when the text is not valid Base64; line breaks and blanks are skipped.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Base64
