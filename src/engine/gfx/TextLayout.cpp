/*
 * Breaks styled text into lines, places them in a box and, with best fit on, looks for the largest
 * font size that does not overflow. LayoutText builds one Layouter, whose constructor joins the
 * spans into one string and cuts it into pieces of a single style and script. Each call of Layout
 * then tries one size: BreakLines fills lineRanges_, and Place builds the lines from those ranges,
 * aligns them and collects the link areas. Offsets are bytes into the joined string throughout.
 */
#include "engine/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/FaceChoice.h"

namespace engine {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsNewline(char c) {
    return c == '\r' || c == '\n';
}

// A range of the plain text with one style and one script.
struct Piece {
    // Half-open, and never empty once stored in pieces_; span and run are indices into text_.spans
    // and runs_.
    size_t begin = 0, end = 0;
    int span = 0;
    int run = 0;
};

// What does not depend on the size being tried is done once in the constructor, so best fit can
// call Layout repeatedly. The text and the measurer are held by reference and must outlive the
// object.
class Layouter {
  public:
    // px: the size whose faces tell which characters each face has.
    Layouter(const RichText& text, TextMeasurer& measurer, int px) : text_(text), measurer_(measurer) {
        std::vector<size_t> spanStarts;
        for (const auto& span : text.spans) {
            spanStarts.push_back(plain_.size());
            plain_ += span.text;
        }
        runs_ = ChooseFaces(plain_, SplitScripts(plain_), measurer_, px);
        // Walks spans and runs side by side and keeps their overlaps. Spans [0,5) [5,9) with runs
        // [0,7) [7,9) give the pieces [0,5), [5,7) and [7,9). Whichever ends first is advanced,
        // and an empty span adds nothing.
        for (size_t s = 0, r = 0; s < text.spans.size() && r < runs_.size();) {
            size_t spanEnd = spanStarts[s] + text.spans[s].text.size();
            size_t begin = std::max(spanStarts[s], runs_[r].begin);
            size_t end = std::min(spanEnd, runs_[r].end);
            if (begin < end) pieces_.push_back({begin, end, static_cast<int>(s), static_cast<int>(r)});
            if (spanEnd <= runs_[r].end)
                ++s;
            else
                ++r;
        }
        breaks_ = FindLineBreaks(plain_);
    }

    TextLayout Layout(const TextLayoutParams& p, int px) {
        // Points at the caller's parameters and is used only during this call. Both members are
        // set first because breaking and placing read them.
        params_ = &p;
        px_ = px;
        TextLayout out;
        out.fontSize = px;
        BreakLines();
        Place(out);
        return out;
    }

  private:
    int PieceSize(const Piece& piece) const {
        int spanSize = text_.spans[piece.span].size;
        if (spanSize <= 0) return px_;
        // A span's own size shrinks in step with the base size: a span of 60 in a label of 30
        // becomes 40 when 20 is tried.
        return std::max(1, static_cast<int>(std::lround(double(spanSize) * px_ / params_->fontSize)));
    }

    template <typename Visit>
    void ForPieces(size_t a, size_t b, Visit visit) const {
        for (const Piece& piece : pieces_) {
            size_t begin = std::max(a, piece.begin), end = std::min(b, piece.end);
            if (begin < end) visit(piece, begin, end);
        }
    }

    // Line ranges keep their newline bytes so that they cover the text without gaps; the bytes are
    // dropped here before shaping. Both are ASCII, so no UTF-8 sequence is broken.
    std::string Visible(size_t a, size_t b) const {
        std::string s = plain_.substr(a, b - a);
        std::erase_if(s, IsNewline);
        return s;
    }

    float Measure(size_t a, size_t b) const {
        float w = 0;
        ForPieces(a, b, [&](const Piece& piece, size_t begin, size_t end) {
            w += measurer_.Advance(runs_[piece.run].role, runs_[piece.run].tag, PieceSize(piece),
                                   Visible(begin, end));
        });
        return w;
    }

    // Blanks at the end of a line do not count towards its width, so they may hang past the box
    // and do not shift centred or right-aligned text.
    size_t ContentEnd(size_t a, size_t b) const {
        while (b > a && IsBlank(plain_[b - 1])) --b;
        return b;
    }

    bool Fits(float width) const {
        // The small tolerance keeps rounding in the summed widths from breaking a line that fits
        // exactly. With wrapping off or no box width, only newlines end a line.
        return !params_->wrap || params_->boxWidth <= 0 || width <= params_->boxWidth + 0.01f;
    }

    // Greedy line filling over the break opportunities; a word wider than the box is
    // cut at character boundaries.
    void BreakLines() {
        lineRanges_.clear();
        size_t lineStart = 0;
        bool empty = true;
        auto closeLine = [&](size_t end) {
            lineRanges_.push_back({lineStart, end});
            lineStart = end;
            empty = true;
        };
        size_t prev = 0;
        for (size_t b : breaks_) {
            const size_t a = prev;
            prev = b;
            const size_t contentEnd = ContentEnd(a, b);
            const float content = Measure(a, contentEnd);
            // The line as it will be drawn: shaped as one run, a line is not the sum of its
            // words measured one by one (it came out up to 1% wider than the box).
            if (!empty && !Fits(Measure(lineStart, contentEnd))) closeLine(a);
            // With characters 10 wide and a box of 35, a word of eight is cut into 3 and 3, and
            // the last 2 stay on the open line for the next word to join.
            if (!Fits(content)) {
                size_t cut = a, last = a;
                for (size_t g : FindCharacterBreaks(plain_.substr(a, contentEnd - a))) {
                    const size_t at = a + g;
                    // The test last > cut leaves at least one character on each line, even when
                    // that character alone is wider than the box.
                    if (last > cut && !Fits(Measure(cut, at))) {
                        lineStart = cut;
                        closeLine(last);
                        cut = last;
                    }
                    last = at;
                }
                lineStart = cut;
            }
            empty = false;
            if (IsNewline(plain_[b - 1])) closeLine(b);
        }
        // Closes the open line. Empty text still gets one line, which also keeps back() from being
        // called on an empty string, and a final newline adds an empty line after it.
        if (!empty || lineRanges_.empty() || IsNewline(plain_.back()))
            lineRanges_.push_back({lineStart, plain_.size()});
    }

    TextLine BuildLine(size_t a, size_t b) const {
        TextLine line;
        size_t end = ContentEnd(a, b);
        float x = 0;
        // Gives a line without fragments the height of the primary font. The first fragment
        // replaces these values, so a line of small text only is not held to the base size.
        FontMetrics tallest = measurer_.Metrics(FontRole::Primary, px_);
        bool anyFragment = false;
        ForPieces(a, end, [&](const Piece& piece, size_t begin, size_t stop) {
            const StyledSpan& span = text_.spans[piece.span];
            const ScriptRun& run = runs_[piece.run];
            TextFragment f;
            f.text = Visible(begin, stop);
            if (f.text.empty()) return;
            f.px = PieceSize(piece);
            f.role = run.role;
            f.scriptTag = run.tag;
            f.hasColor = span.hasColor;
            f.rgba = span.rgba;
            f.link = span.link;
            f.x = x;
            f.width = measurer_.Advance(f.role, f.scriptTag, f.px, f.text);
            x += f.width;
            FontMetrics m = measurer_.Metrics(f.role, f.px);
            if (!anyFragment) tallest = m;
            tallest.ascent = std::max(tallest.ascent, m.ascent);
            tallest.descent = std::max(tallest.descent, m.descent);
            tallest.lineHeight = std::max(tallest.lineHeight, m.lineHeight);
            anyFragment = true;
            line.fragments.push_back(std::move(f));
        });
        line.width = x;
        line.height = std::max(tallest.lineHeight, tallest.ascent + tallest.descent) * params_->lineSpacing;
        // Spare height is split evenly above and below. Ascent 24, descent 6 and line height 36 at
        // spacing 1 put the baseline at (36 - 30) / 2 + 24 = 27.
        line.baseline = (line.height - (tallest.ascent + tallest.descent)) / 2 + tallest.ascent;
        return line;
    }

    void Place(TextLayout& out) const {
        float y = 0, widest = 0;
        for (auto [a, b] : lineRanges_) {
            TextLine line = BuildLine(a, b);
            line.top = y;
            line.baseline += y;
            y += line.height;
            widest = std::max(widest, line.width);
            out.lines.push_back(std::move(line));
        }
        out.width = widest;
        out.height = y;
        // Without a box width the lines are aligned against the widest of them.
        const float boxW = params_->boxWidth > 0 ? params_->boxWidth : widest;
        const float boxH = params_->boxHeight > 0 ? params_->boxHeight : y;
        const float hFactor = params_->hAlign == HAlign::Left     ? 0
                              : params_->hAlign == HAlign::Center ? 0.5f
                                                                  : 1;
        const float vFactor = params_->vAlign == VAlign::Top      ? 0
                              : params_->vAlign == VAlign::Middle ? 0.5f
                                                                  : 1;
        // Text taller than its box gets a negative top unless it is aligned to the top: in the
        // middle, 120 in a box of 100 starts at -10 and sticks out equally at both ends.
        out.top = (boxH - y) * vFactor;
        out.left = (boxW - widest) * hFactor;
        for (TextLine& line : out.lines) {
            // Each line is shifted by its own spare width; out.left describes only the widest one.
            // Link areas are added after the shifts, so they are in box coordinates.
            const float dx = (boxW - line.width) * hFactor;
            line.top += out.top;
            line.baseline += out.top;
            for (TextFragment& f : line.fragments) {
                f.x += dx;
                if (f.link >= 0) out.linkAreas.push_back({f.link, f.x, line.top, f.width, line.height});
            }
        }
        out.overflow = (params_->boxHeight > 0 && y > params_->boxHeight + 0.5f) ||
                       (params_->boxWidth > 0 && widest > params_->boxWidth + 0.5f);
    }

    const RichText& text_;
    TextMeasurer& measurer_;
    std::string plain_;
    std::vector<ScriptRun> runs_;
    std::vector<Piece> pieces_;
    std::vector<size_t> breaks_;
    std::vector<std::pair<size_t, size_t>> lineRanges_;
    const TextLayoutParams* params_ = nullptr;
    int px_ = 0;
};

}  // namespace

int TextLayout::LinkAt(float x, float y) const {
    // Right and bottom edges are exclusive, so a point on the border of two touching areas belongs
    // to one of them.
    for (const LinkArea& a : linkAreas)
        if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) return a.link;
    return -1;
}

TextLayout LayoutText(const RichText& text, const TextLayoutParams& params, TextMeasurer& measurer) {
    const int base = std::max(1, params.fontSize);
    Layouter layouter(text, measurer, base);
    TextLayout best = layouter.Layout(params, base);
    const bool boxed = params.boxWidth > 0 || params.boxHeight > 0;
    if (!params.bestFit || !boxed || !best.overflow) return best;
    // Largest size that fits, by bisection between the minimum and the requested size.
    int lo = std::min(base, std::max(1, params.minFontSize)), hi = base - 1;
    TextLayout fallback = layouter.Layout(params, lo);
    if (fallback.overflow) return fallback;
    best = std::move(fallback);
    // Here lo is a size that fits and best is its layout; sizes above hi are taken not to fit.
    while (lo < hi) {
        // Rounded up so that lo moves when hi is lo + 1. From 10 and 35 the first size tried is
        // 23.
        int mid = (lo + hi + 1) / 2;
        TextLayout attempt = layouter.Layout(params, mid);
        if (attempt.overflow) {
            hi = mid - 1;
        } else {
            lo = mid;
            best = std::move(attempt);
        }
    }
    return best;
}

}  // namespace engine
