/*
 * Checks markup parsing, script splitting and line layout against pixel numbers that can be worked
 * out by hand, without loading a font. Lay parses the markup and hands it to LayoutText with a
 * measurer of fixed widths, and LineTexts turns the result back into one string per line. A
 * character is half the font size wide, so size 20 gives 10 px a character, and the box sizes are
 * picked around that. Tests that are not about shrinking turn best fit off, because a changed font
 * size would upset their numbers.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Scripts.h"
#include "engine/gfx/TextLayout.h"

namespace engine {
namespace {

// Every character is half the pixel size wide; metrics are proportional to the size.
class FixedMeasurer : public TextMeasurer {
  public:
    // Counts code points, not bytes: a UTF-8 continuation byte has the top bits 10 and is skipped.
    // "ไทย" is nine bytes but three characters, 30 px at size 20. Combining marks count as full
    // characters here, unlike in a real font.
    float Advance(FontRole, const std::string&, int px, std::string_view utf8) override {
        float n = 0;
        for (unsigned char c : utf8)
            if ((c & 0xc0) != 0x80) ++n;
        return n * px / 2.0f;
    }
    // At size 20 a line is 20 px high, or 30 px for the Thai face, so a test can tell from the
    // height which face set it.
    FontMetrics Metrics(FontRole role, int px) override {
        // Thai lines are taller, as with the real faces.
        float k = role == FontRole::Thai ? 1.5f : 1.0f;
        return {0.8f * px * k, 0.2f * px * k, 1.0f * px * k};
    }
    // Every face has every character: the face a script calls for draws it.
    bool Has(FontRole, int, char32_t) override { return true; }
};

// Joins the fragments of each line, so a test of line breaks does not depend on how a line is
// split by face or colour. An empty line gives an empty string.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (const auto& f : line.fragments) s += f.text;
        out.push_back(s);
    }
    return out;
}

TextLayout Lay(std::string_view markup, TextLayoutParams p) {
    FixedMeasurer m;
    return LayoutText(ParseRichText(markup), p, m);
}

TEST(RichTextTest, ParsesColourSizeAndLinks) {
    // "#u#h" opens a link and "#h#u" closes it. The markers and tags are left out of the text, and
    // each change of colour, size or link starts a new span.
    RichText rich = ParseRichText("Agree <color=#574e45>#u#hPrivacy Policy#h#u</color> & <size=20>x</size>");
    ASSERT_EQ(rich.spans.size(), 4u);
    EXPECT_EQ(rich.spans[0].text, "Agree ");
    EXPECT_FALSE(rich.spans[0].hasColor);
    EXPECT_EQ(rich.spans[1].text, "Privacy Policy");
    EXPECT_TRUE(rich.spans[1].hasColor);
    // Six hex digits get a full alpha byte, ff, at the end.
    EXPECT_EQ(rich.spans[1].rgba, 0x574e45ffu);
    // The link value is an index into rich.links, and -1 marks text outside a link.
    EXPECT_EQ(rich.spans[1].link, 0);
    EXPECT_EQ(rich.spans[2].text, " & ");
    EXPECT_EQ(rich.spans[2].link, -1);
    EXPECT_EQ(rich.spans[3].size, 20);
    ASSERT_EQ(rich.links.size(), 1u);
    EXPECT_EQ(rich.links[0].text, "Privacy Policy");
}

// Markup that cannot be understood must come out character for character, so a player sees the odd
// text and nothing is swallowed.
TEST(RichTextTest, MalformedMarkupStaysLiteral) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    const Case cases[] = {
        {"a</color>b", "a</color>b"},            // closer with nothing open
        {"<color=red>x", "<color=red>x"},        // not a hex colour
        {"<color=#12345>x", "<color=#12345>x"},  // wrong length
        {"<size=0>x", "<size=0>x"},              // size out of range
        {"<b>x</b>", "<b>x</b>"},                // unknown tag
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"#h#u stray", "#h#u stray"},  // link closer without opener
        {"<size=30", "<size=30"},      // no '>'
    };
    for (const Case& c : cases) EXPECT_EQ(PlainText(ParseRichText(c.markup)), c.plain) << c.markup;
}

TEST(RichTextTest, NestedTagsInnermostWinsAndUnclosedRunsToEnd) {
    RichText rich = ParseRichText("<color=#ff0000>a<color=#00ff0080>b</color>c#u#hd");
    // The closing tag returns to the outer red, not to no colour, which is why "c" matches "a".
    // The eight-digit colour keeps its own alpha, 80.
    ASSERT_EQ(rich.spans.size(), 4u);
    EXPECT_EQ(rich.spans[0].rgba, 0xff0000ffu);
    EXPECT_EQ(rich.spans[1].rgba, 0x00ff0080u);
    EXPECT_EQ(rich.spans[2].rgba, 0xff0000ffu);
    // The link is never closed, so it covers the rest of the text and is still listed in links.
    EXPECT_EQ(rich.spans[3].link, 0);
    EXPECT_EQ(rich.links[0].text, "d");
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
    TextLayoutParams p;
    p.fontSize = 20;  // 10 px per character
    p.boxWidth = 100;
    p.bestFit = false;
    TextLayout layout = Lay("one two three four", p);
    // "one two" is 70 px and " three" would make it 130. "three four" is exactly 100 px, so a line
    // as wide as the box still fits.
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one two", "three four"}));
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 100.0f);
    EXPECT_FLOAT_EQ(layout.height, 40.0f);
}

// Shaped as one run, a line can be wider than its words measured one at a time (here a
// space between words costs more than a lone space); lines must still fit the box.
class SpacingMeasurer : public FixedMeasurer {
  public:
    float Advance(FontRole role, const std::string& tag, int px, std::string_view utf8) override {
        float w = FixedMeasurer::Advance(role, tag, px, utf8);
        // Only spaces inside the string cost the extra 3 px; a lone space, or one at either end,
        // costs nothing. Writing i + 1 < size() also keeps an empty string from wrapping below
        // zero.
        for (size_t i = 1; i + 1 < utf8.size(); ++i)
            if (utf8[i] == ' ') w += 3;
        return w;
    }
};

TEST(TextLayoutTest, WrappedLinesFitTheBoxAsTheyAreDrawn) {
    TextLayoutParams p;
    p.fontSize = 20;
    p.boxWidth = 195;  // four words: 190 px one at a time, 199 px as drawn
    p.bestFit = false;
    SpacingMeasurer measurer;
    // Four words are 19 characters, 190 px, plus 3 px for each of three inner spaces. The 199 px
    // is over the box, so a line may hold three words at most.
    const TextLayout layout = LayoutText(ParseRichText("aaaa bbbb cccc dddd eeee ffff gggg"), p, measurer);
    ASSERT_GT(layout.lines.size(), 1u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 195.0f);
    EXPECT_FALSE(layout.overflow);
}

TEST(TextLayoutTest, HardBreaksAndOverlongWords) {
    TextLayoutParams p;
    p.fontSize = 20;
    p.boxWidth = 50;
    p.bestFit = false;
    EXPECT_EQ(LineTexts(Lay("ab\ncd", p)), (std::vector<std::string>{"ab", "cd"}));
    // Five characters fill the 50 px box, so a word longer than that is cut every five characters.
    EXPECT_EQ(LineTexts(Lay("abcdefghijkl", p)), (std::vector<std::string>{"abcde", "fghij", "kl"}));
    // The long word starts on a line of its own before it is cut; it does not fill the room left
    // after "x".
    EXPECT_EQ(LineTexts(Lay("x abcdefgh", p)), (std::vector<std::string>{"x", "abcde", "fgh"}));
    // Two breaks in a row keep an empty line between them.
    EXPECT_EQ(LineTexts(Lay("a\n\nb", p)), (std::vector<std::string>{"a", "", "b"}));
}

TEST(TextLayoutTest, ThaiWithoutSpacesBreaksBetweenWords) {
    TextLayoutParams p;
    p.fontSize = 20;
    p.boxWidth = 90;  // nine characters
    p.bestFit = false;
    // "privacy policy" in Thai: three words and no spaces.
    TextLayout layout = Lay("นโยบายความเป็นส่วนตัว", p);
    ASSERT_GE(layout.lines.size(), 2u);
    std::string joined;
    for (const auto& t : LineTexts(layout)) joined += t;
    // No character may be lost or doubled where a line breaks.
    EXPECT_EQ(joined, "นโยบายความเป็นส่วนตัว");
    // The first word is six characters, 60 px. A break by width alone would put nine characters on
    // this line.
    EXPECT_EQ(LineTexts(layout)[0], "นโยบาย") << "breaks at a dictionary word boundary";
    EXPECT_EQ(layout.lines[0].fragments[0].role, FontRole::Thai);
    EXPECT_EQ(layout.lines[0].fragments[0].scriptTag, "Thai");
}

TEST(TextLayoutTest, MixedScriptsSplitIntoFragments) {
    TextLayoutParams p;
    p.fontSize = 20;
    p.bestFit = false;
    // The space before "中文" goes to the primary face, but the one before "ok" stays with the
    // Chinese run, so there are five fragments and the last is just "ok".
    TextLayout layout = Lay("Hi ไทย 中文 ok", p);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& f = layout.lines[0].fragments;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0].role, FontRole::Primary);
    EXPECT_EQ(f[1].role, FontRole::Thai);
    EXPECT_EQ(f[1].text, "ไทย");
    EXPECT_EQ(f[2].role, FontRole::Primary) << "the Thai face has no Latin space";
    EXPECT_EQ(f[3].role, FontRole::Cjk);
    EXPECT_EQ(f[4].text, "ok");
    EXPECT_FLOAT_EQ(f[1].x, f[0].x + f[0].width);
    // The Thai face makes the line taller.
    EXPECT_FLOAT_EQ(layout.lines[0].height, 30.0f);
}

// Neutral characters are drawn by a face that has them: the Thai and Devanagari faces
// carry no Latin digits or punctuation, the CJK faces do.
TEST(ScriptsTest, NeutralsGoToAFaceThatDrawsThem) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, FontRole>> runs;
    };
    const Case cases[] = {
        {"ด่าน 12!", {{"ด่าน", FontRole::Thai}, {" 12!", FontRole::Primary}}},
        {"...กำลังโหลด...",
         {{"...", FontRole::Primary}, {"กำลังโหลด", FontRole::Thai}, {"...", FontRole::Primary}}},
        {"฿12.5", {{"฿", FontRole::Thai}, {"12.5", FontRole::Primary}}},
        {"关卡 3", {{"关卡 3", FontRole::Cjk}}},
        {"Tiếp tục!", {{"Tiếp tục!", FontRole::Primary}}},
        {"नीति।", {{"नीति।", FontRole::Devanagari}}},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.text;
        std::vector<std::pair<std::string, FontRole>> got;
        // Begin and end are byte offsets into the UTF-8 text, with end just past the run.
        // Comparing the cut-out strings as well as the faces shows up any gap or overlap between
        // runs.
        for (const ScriptRun& run : SplitScripts(text))
            got.emplace_back(std::string(text.substr(run.begin, run.end - run.begin)), run.role);
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    TextLayoutParams p;
    p.fontSize = 20;
    p.boxWidth = 200;
    p.boxHeight = 100;
    p.bestFit = false;
    p.hAlign = HAlign::Center;
    p.vAlign = VAlign::Middle;
    TextLayout centred = Lay("abcd", p);  // 40 wide, 20 high
    // Centred, the line starts at (200 - 40) / 2 = 80 and its top is at (100 - 20) / 2 = 40. Tops
    // are measured downwards from the upper edge of the box.
    EXPECT_FLOAT_EQ(centred.lines[0].fragments[0].x, 80.0f);
    EXPECT_FLOAT_EQ(centred.lines[0].top, 40.0f);
    p.hAlign = HAlign::Right;
    p.vAlign = VAlign::Bottom;
    TextLayout right = Lay("abcd", p);
    // Against the far edges the numbers are 200 - 40 = 160 and 100 - 20 = 80.
    EXPECT_FLOAT_EQ(right.lines[0].fragments[0].x, 160.0f);
    EXPECT_FLOAT_EQ(right.lines[0].top, 80.0f);
}

TEST(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
    TextLayoutParams p;
    p.fontSize = 40;
    p.boxWidth = 100;
    p.boxHeight = 20;
    p.wrap = false;
    TextLayout layout = Lay("abcdefghij", p);  // fits at 20 px: 10 chars x 10 px
    EXPECT_EQ(layout.fontSize, 20);
    EXPECT_FALSE(layout.overflow);

    p.wrap = true;
    p.boxHeight = 45;
    // Size 22 is the largest that fits: "aaaa bbbb" is 99 px wide and two lines are 44 px high. At
    // 23 the pair is 103.5 px, so three lines are needed, 69 px in a box of 45.
    TextLayout wrapped = Lay("aaaa bbbb cccc", p);
    EXPECT_FALSE(wrapped.overflow);
    EXPECT_LE(wrapped.height, 45.0f);
    EXPECT_GT(wrapped.fontSize, p.minFontSize);
    // One size up no longer fits.
    p.bestFit = false;
    p.fontSize = wrapped.fontSize + 1;
    EXPECT_TRUE(Lay("aaaa bbbb cccc", p).overflow);
}

TEST(TextLayoutTest, BestFitScalesTaggedSizesAndStopsAtTheMinimum) {
    TextLayoutParams p;
    p.fontSize = 40;
    p.boxWidth = 100;
    p.boxHeight = 40;
    p.wrap = false;
    // The tagged size shrinks along with the base size, so "cd" stays twice as large as "ab"
    // whatever size is chosen.
    TextLayout layout = Lay("ab<size=80>cd</size>", p);  // 2*20 + 2*40 = 120 at full size
    EXPECT_LT(layout.fontSize, 40);
    EXPECT_EQ(layout.lines[0].fragments[1].px, layout.fontSize * 2);
    p.minFontSize = 30;
    // At 30 px the 26 letters need 390 px and wrapping is off. The search stops at the minimum and
    // reports the overflow instead of going smaller.
    TextLayout clamped = Lay("abcdefghijklmnopqrstuvwxyz", p);
    EXPECT_EQ(clamped.fontSize, 30);
    EXPECT_TRUE(clamped.overflow);
}

TEST(TextLayoutTest, LinkAreasFollowTheSpanAcrossLines) {
    TextLayoutParams p;
    p.fontSize = 20;
    p.boxWidth = 100;
    p.bestFit = false;
    TextLayout layout = Lay("I agree #u#hthe privacy terms#h#u ok", p);
    // Lines: "I agree" / "the" + "privacy" ... the link spans several lines.
    ASSERT_GE(layout.linkAreas.size(), 2u);
    for (const auto& area : layout.linkAreas) {
        EXPECT_EQ(area.link, 0);
        // Tapping the middle of an area must give back the link the area came from, so the areas
        // and LinkAt have to use the same coordinates.
        EXPECT_EQ(layout.LinkAt(area.x + area.w / 2, area.y + area.h / 2), 0);
    }
    EXPECT_EQ(layout.LinkAt(5, 10), -1) << "'I' is not part of the link";
    EXPECT_EQ(layout.LinkAt(500, 10), -1);
}

}  // namespace
}  // namespace engine
