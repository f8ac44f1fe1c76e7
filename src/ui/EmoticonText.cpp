/*
 * Splits a string into pictures and text runs, makes a child node for each, then places them in a
 * second pass that needs their widths. SetText does all of this at once with the emoticons, font
 * and item size held at that moment. The setters only store their values, so call them before
 * SetText.
 */
#include "ui/EmoticonText.h"

#include "engine/Node.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"

namespace ui {

namespace {

constexpr float kGap = 12;

}  // namespace

void EmoticonText::SetFont(std::shared_ptr<engine::FontFamily> font, int size) {
    font_ = std::move(font);
    fontSize_ = size;
}

// Compares every name because one may begin another: with "hi" and "hip" in the set, "#hip" picks
// "hip". A "#" at the very end passes at equal to the text's size, where substr gives an empty
// view and nothing matches.
const EmoticonText::Emoticon* EmoticonText::MarkAt(std::string_view text, size_t at) const {
    const Emoticon* best = nullptr;
    for (const Emoticon& e : emoticons_)
        if (!e.name.empty() && text.substr(at, e.name.size()) == e.name &&
            (!best || e.name.size() > best->name.size()))
            best = &e;
    return best;
}

void EmoticonText::SetText(std::string_view text) {
    text_ = std::string(text);
    engine::Node* node = GetNode();
    while (node->ChildCount() > 0) node->Child(node->ChildCount() - 1)->Destroy();

    // Pieces in order: a picture, or a run of text up to the next known mark.
    std::vector<engine::Node*> pieces;
    std::string run;
    int runs = 0;
    // Ends the current run as one label sized to its measured width. An empty run adds no node and
    // uses up no index, so text children are numbered without gaps.
    auto flushRun = [&] {
        if (run.empty()) return;
        engine::Node* piece = node->CreateChild("text" + std::to_string(runs++));
        auto* label = piece->AddComponent<engine::Text>(run);
        if (font_) label->SetFont(font_);
        label->SetFontSize(fontSize_);
        label->SetBestFit(false);
        label->SetRichText(false);
        label->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
        piece->SetSize({label->PreferredSize().x, itemSize_});
        piece->SetColor(node->GetColor());
        pieces.push_back(piece);
        run.clear();
    };
    for (size_t i = 0; i < text_.size(); ++i) {
        const Emoticon* mark = text_[i] == '#' ? MarkAt(text_, i + 1) : nullptr;
        if (!mark) {
            run += text_[i];
            continue;
        }
        flushRun();
        engine::Node* picture = node->CreateChild(mark->name);
        picture->SetSize({itemSize_, itemSize_});
        picture->AddComponent<engine::Image>(mark->picture);
        pieces.push_back(picture);
        // Skips the name, and the loop's own step covers the "#": "#hi" at 4 moves i to 6, then 7.
        i += mark->name.size();
    }
    flushRun();

    // Lines from the top left, wrapping before a piece that would cross the right edge.
    const engine::Vec2 box = node->Size();
    float x = -box.x / 2, y = box.y / 2 - itemSize_ / 2;
    for (engine::Node* piece : pieces) {
        const float width = piece->Size().x;
        // The first test keeps a piece wider than the box on its line instead of wrapping from an
        // empty one. In a 300 wide box with 96 unit pictures, the third would span 66 to 162, past
        // the edge at 150, so it wraps.
        if (x > -box.x / 2 && x + width > box.x / 2) {
            x = -box.x / 2;
            y -= itemSize_ + kGap;
        }
        piece->SetLocalPosition({x + width / 2, y});
        x += width + kGap;
    }
}

}  // namespace ui
