#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/RichText.h"
#include "engine/gfx/Scripts.h"

namespace engine {

struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // recommended distance between baselines
};

// Measures shaped text; the real one shapes with HarfBuzz through SDL_ttf, tests use a
// fixed-width one.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual float Advance(FontRole role, const std::string& scriptTag, int px, std::string_view utf8) = 0;
    virtual FontMetrics Metrics(FontRole role, int px) = 0;
    // Whether the face of role has a glyph for the character (opening the face if needed).
    virtual bool Has(FontRole role, int px, char32_t c) = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutParams {
    int fontSize = 36;
    float boxWidth = 0;   // 0: unbounded
    float boxHeight = 0;  // 0: unbounded
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool bestFit = true;  // shrink until the text fits the box
    int minFontSize = 10;
};

// A piece of one line with one style and script. Positions are box-local pixels with
// the origin at the box's top-left corner, y down.
struct TextFragment {
    float x = 0;
    float width = 0;
    std::string text;
    std::string scriptTag;
    FontRole role = FontRole::Primary;
    int px = 0;
    bool hasColor = false;
    uint32_t rgba = 0xffffffff;
    int link = -1;
};

struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;  // absolute y of the baseline
    float width = 0;
    std::vector<TextFragment> fragments;
};

// Where a clickable span sits; one rectangle per line the span covers.
struct LinkArea {
    int link = -1;
    float x = 0, y = 0, w = 0, h = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<LinkArea> linkAreas;
    float left = 0, top = 0;      // top-left of the text block in the box
    float width = 0, height = 0;  // size of the text block
    int fontSize = 0;             // base size after best fit
    bool overflow = false;        // the text is larger than the box even at the minimum size

    // The link under a box-local point, -1 when none.
    int LinkAt(float x, float y) const;
};

TextLayout LayoutText(const RichText& text, const TextLayoutParams& params, TextMeasurer& measurer);

}  // namespace engine
