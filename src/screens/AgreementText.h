#pragma once
#include <string>
#include <string_view>

// The rich-text lines by which the player accepts the privacy policy and the terms of use,
// and their font sizes per language. The link words sit between "#u#h" and "#h#u".
namespace screens {

// The line shown once the agreement was accepted: the two links.
std::string AfterAgreementMarkup(std::string_view privacy, std::string_view terms);
// The line of the first starts: "agree" followed by the two links.
std::string FirstAgreementMarkup(std::string_view agree, std::string_view privacy, std::string_view terms);
// The agreement pop-up's text.
std::string AgreementPopupMarkup(std::string_view part1, std::string_view privacy, std::string_view part2,
                                 std::string_view terms, std::string_view part3);

// Font sizes of the two lines for a language, starting from the label's own size.
int AfterAgreementFontSize(std::string_view language, int labelSize);
int FirstAgreementFontSize(std::string_view language, int labelSize);

}  // namespace screens
