#pragma once
#include <string>

namespace config {

// Log lines quote stored text; damaged text may be arbitrarily long.
inline std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

}  // namespace config
