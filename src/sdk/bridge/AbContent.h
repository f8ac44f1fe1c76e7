#pragma once
#include <optional>
#include <string>

namespace sdk::bridge {

// Reads one value from the SDK's A/B content (a JSON object as text). Numbers may arrive as
// JSON numbers or as text. Answers nothing when the key is missing or its value is empty;
// sets *problem when the content or the value cannot be read as T.
template <class T>
std::optional<T> ReadAbValue(const std::string& content, const std::string& key, std::string* problem);

}  // namespace sdk::bridge
