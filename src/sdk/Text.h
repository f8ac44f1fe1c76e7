#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

// Text forms used in SDK log lines and wire values: booleans read True/False, numbers use
// the game's default number text (NumberText).
std::string Text(bool value);
std::string Text(int value);
std::string Text(int64_t value);
std::string Text(float value);
std::string Text(double value);
inline std::string Text(std::string_view value) {
    return std::string(value);
}
inline std::string Text(const std::string& value) {
    return value;
}
inline std::string Text(const char* value) {
    return value ? std::string(value) : std::string();
}

}  // namespace sdk
