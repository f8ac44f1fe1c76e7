#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/gfx/Texture.h"

namespace engine {
class FontFamily;
}

namespace ui {

// A label that knows a set of emoticons: each "#name" of the set in its text is drawn as that
// picture, the rest as plain text, in lines that wrap at the node's width. Unknown marks stay
// text. Its pieces are children of the node, rebuilt when the text changes: an emoticon is
// named after it, a run of text "text" and its index.
class EmoticonText : public engine::Component {
  public:
    struct Emoticon {
        std::string name;
        engine::TexturePtr picture;
    };

    void SetEmoticons(std::vector<Emoticon> emoticons) { emoticons_ = std::move(emoticons); }
    const std::vector<Emoticon>& Emoticons() const { return emoticons_; }
    // The side of an emoticon and the height of a line.
    void SetItemSize(float size) { itemSize_ = size; }
    void SetFont(std::shared_ptr<engine::FontFamily> font, int size);

    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }

  private:
    // The emoticon whose mark starts at text[at] (after the "#"), the longest name winning.
    const Emoticon* MarkAt(std::string_view text, size_t at) const;

    std::vector<Emoticon> emoticons_;
    std::string text_;
    float itemSize_ = 96;
    std::shared_ptr<engine::FontFamily> font_;
    int fontSize_ = 36;
};

}  // namespace ui
