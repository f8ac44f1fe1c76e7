#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A run of text with one style, as produced by the markup parser.
struct StyledSpan {
    std::string text;
    bool hasColor = false;
    uint32_t rgba = 0xffffffff;  // 0xRRGGBBAA, meaningful when hasColor
    int size = 0;                // pixel size from <size=N>; 0 uses the label's size
    int link = -1;               // index into RichText::links, -1 outside links
};

// A clickable underlined span ("#u#h" ... "#h#u").
struct RichLink {
    int id = 0;
    std::string text;
};

struct RichText {
    std::vector<StyledSpan> spans;
    std::vector<RichLink> links;
};

// Parses the label markup: <color=#rrggbb> / <color=#rrggbbaa> ... </color>,
// <size=N> ... </size> (nested, innermost wins) and link spans. Anything that is not
// a well-formed tag, including a closer with nothing open, stays as literal text.
RichText ParseRichText(std::string_view markup);

// The text without any markup, as the parser sees it.
std::string PlainText(const RichText& rich);

}  // namespace engine
