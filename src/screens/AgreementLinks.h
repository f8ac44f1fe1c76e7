#pragma once
#include <string_view>

// The underlined privacy-policy and terms-of-use words of the agreement lines, in every
// language the link labels may carry, and what a tap on them opens.
namespace screens {

enum class LinkTarget { None, Privacy, Terms };

LinkTarget ClassifyLink(std::string_view spanText);

// A tap on a hyperlink span: logs it and opens the privacy or terms page (with a click
// sound); any other text does nothing.
void OnClickHy(std::string_view spanText);

}  // namespace screens
