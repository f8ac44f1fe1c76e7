#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rewards {

// The localised text of a key.
using Lookup = std::function<std::string(std::string_view key)>;

// The long texts of the explanation screens, put together from their localisation keys with
// the rich-text size tags of their headings.
std::string CashExplainText(const Lookup& text);
std::string DebrisExplainText(const Lookup& text);
std::string AwardExplainText(const Lookup& text);

}  // namespace rewards
