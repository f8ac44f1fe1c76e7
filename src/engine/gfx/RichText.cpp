/*
 * Scans label markup once from left to right and cuts it into spans of uniform style. Plain
 * characters gather in a pending buffer, and each recognised tag or link mark flushes that buffer
 * under the old style before changing the state. Open colours and sizes sit on two independent
 * stacks, so their tags may overlap, and a link may begin or end inside either.
 */
#include "engine/gfx/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kLinkOpen = "#u#h";
constexpr std::string_view kLinkClose = "#h#u";

// Accepts the value with or without double quotes. Six digits get an opaque alpha, so #ff8000
// becomes 0xff8000ff; eight digits are taken as they are.
std::optional<uint32_t> ParseHexColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v.front() != '#') return std::nullopt;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return v.size() == 6 ? (value << 8) | 0xff : value;
}

std::optional<int> ParseSize(std::string_view v) {
    int value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // from_chars stops at the first character it can't use, so the end check rejects values such
    // as 12px.
    if (ec != std::errc() || end != v.data() + v.size() || value <= 0 || value > 1000) return std::nullopt;
    return value;
}

class Parser {
  public:
    explicit Parser(std::string_view markup) : in_(markup) {}

    RichText Run() {
        while (pos_ < in_.size()) {
            // An opening mark inside an open link fails this test and stays literal; a link left
            // open runs to the end of the input.
            if (in_.substr(pos_).starts_with(kLinkOpen) && link_ < 0) {
                Flush();
                link_ = static_cast<int>(out_.links.size());
                out_.links.push_back({link_, {}});
                pos_ += kLinkOpen.size();
            } else if (in_.substr(pos_).starts_with(kLinkClose) && link_ >= 0) {
                Flush();
                link_ = -1;
                pos_ += kLinkClose.size();
            } else if (in_[pos_] == '<' && TryTag()) {
                // consumed
            } else {
                pending_ += in_[pos_++];
            }
        }
        Flush();
        return std::move(out_);
    }

  private:
    // Returning false leaves the position and the stacks untouched, so Run adds the '<' as an
    // ordinary character.
    bool TryTag() {
        size_t close = in_.find('>', pos_);
        if (close == std::string_view::npos) return false;
        std::string_view tag = in_.substr(pos_ + 1, close - pos_ - 1);
        if (tag == "/color" && !colors_.empty()) {
            Flush();
            colors_.pop_back();
        } else if (tag == "/size" && !sizes_.empty()) {
            Flush();
            sizes_.pop_back();
        } else if (tag.starts_with("color=")) {
            auto c = ParseHexColor(tag.substr(6));
            if (!c) return false;
            Flush();
            colors_.push_back(*c);
        } else if (tag.starts_with("size=")) {
            auto s = ParseSize(tag.substr(5));
            if (!s) return false;
            Flush();
            sizes_.push_back(*s);
        } else {
            return false;
        }
        pos_ = close + 1;
        return true;
    }

    void Flush() {
        // An empty link therefore keeps its entry in links but has no span pointing at it.
        if (pending_.empty()) return;
        StyledSpan span;
        span.text = std::move(pending_);
        pending_.clear();
        span.hasColor = !colors_.empty();
        if (span.hasColor) span.rgba = colors_.back();
        span.size = sizes_.empty() ? 0 : sizes_.back();
        span.link = link_;
        if (link_ >= 0) out_.links[link_].text += span.text;
        out_.spans.push_back(std::move(span));
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::string pending_;
    std::vector<uint32_t> colors_;
    std::vector<int> sizes_;
    int link_ = -1;
    RichText out_;
};

}  // namespace

RichText ParseRichText(std::string_view markup) {
    return Parser(markup).Run();
}

std::string PlainText(const RichText& rich) {
    std::string s;
    for (const auto& span : rich.spans) s += span.text;
    return s;
}

}  // namespace engine
