/*
 * Joins already translated words into rich text with two link spans, and picks font sizes by
 * language code. Nothing is translated or checked here: an empty word gives an empty link.
 */
#include "screens/AgreementText.h"

namespace screens {

namespace {

// kLinkClose ends the marks in the reverse order of kLinkOpen, so they nest; change the two
// together.
constexpr std::string_view kLinkOpen = "<color=#574e45>#u#h";
constexpr std::string_view kLinkClose = "#h#u</color>";

std::string Links(std::string_view privacy, std::string_view terms) {
    std::string line(kLinkOpen);
    line += privacy;
    line += kLinkClose;
    line += " & ";
    line += kLinkOpen;
    line += terms;
    line += kLinkClose;
    return line;
}

}  // namespace

std::string AfterAgreementMarkup(std::string_view privacy, std::string_view terms) {
    return Links(privacy, terms);
}

std::string FirstAgreementMarkup(std::string_view agree, std::string_view privacy, std::string_view terms) {
    std::string line(agree);
    line += ' ';
    line += Links(privacy, terms);
    return line;
}

// Adds no colour and no spaces, unlike the one-line forms, so the three parts must bring their own
// spacing around the links.
std::string AgreementPopupMarkup(std::string_view part1, std::string_view privacy, std::string_view part2,
                                 std::string_view terms, std::string_view part3) {
    std::string text(part1);
    text += "#u#h";
    text += privacy;
    text += "#h#u";
    text += part2;
    text += "#u#h";
    text += terms;
    text += "#h#u";
    text += part3;
    return text;
}

// The listed languages get a fixed size whatever the label has; "de", for example, keeps
// labelSize.
int AfterAgreementFontSize(std::string_view language, int labelSize) {
    if (language == "en" || language == "pt" || language == "ms" || language == "in") return 27;
    if (language == "th" || language == "vi") return 30;
    return labelSize;
}

// Mostly smaller than for the other line, because the agree words share the row: "pt" gets 18 here
// and 27 there.
int FirstAgreementFontSize(std::string_view language, int labelSize) {
    if (language == "en") return 24;
    if (language == "pt") return 18;
    if (language == "ms" || language == "in" || language == "vi") return 20;
    if (language == "th") return 28;
    return labelSize;
}

}  // namespace screens
