#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/PointerHandlers.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/FontFamily.h"
#include "engine/gfx/PictureSize.h"
#include "engine/gfx/RichText.h"
#include "engine/gfx/TextLayout.h"
#include "engine/gfx/TextRaster.h"
#include "engine/gfx/Texture.h"

namespace engine {

// A label laid out in its node's rectangle. The node colour is the colour of text
// outside colour tags; its alpha fades everything. Its pixels are drawn when a renderer
// first needs them, and again after it let them go once uploaded (a window keeps only its
// device copy); a label shown at half its pixels or less in a small window is drawn from a
// half-size copy of them (as pictures are, see PictureSize).
//
//   auto* label = node->AddComponent<engine::Text>("Agree <color=#574e45>#u#hTerms of Use#h#u</color>");
//   label->SetFont(assets.GetFont("Font/Arial Black"));
//   label->SetFontSize(30);
//   label->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
//   label->SetOnLinkClick([](const engine::RichLink& link) { OnClickHy(link.text); });
class Text : public Drawable, public IPointerClickHandler {
  public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    // Used by labels that were given no font.
    static void SetDefaultFont(std::shared_ptr<FontFamily> font);

    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    void SetFont(std::shared_ptr<FontFamily> font);
    const std::shared_ptr<FontFamily>& Font() const { return font_; }
    void SetFontSize(int px);
    int FontSize() const { return params_.fontSize; }
    void SetAlignment(HAlign horizontal, VAlign vertical);
    void SetWrap(bool wrap);
    void SetLineSpacing(float multiple);
    // On by default: the size shrinks (down to minSize) until the text fits the box.
    void SetBestFit(bool on, int minSize = 10);
    // On by default; off shows markup literally.
    void SetRichText(bool on);
    void SetOutline(float width, Color color);
    void SetShadow(Vec2 offset, Color color);
    void ClearEffects();
    const TextEffects& Effects() const { return effects_; }

    // Called with the span when a link is clicked; makes the node catch pointer events.
    void SetOnLinkClick(std::function<void(const RichLink&)> handler);

    // The layout for the node's current rectangle.
    const TextLayout& Layout();
    const RichText& Parsed();
    // The size the text takes on one line per paragraph at the set font size.
    Vec2 PreferredSize();

    // The font it is drawn with: its own or the default one.
    FontFamily* ActiveFont() const;

    void Draw(DrawContext& context) override;
    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void Awake() override;

  private:
    void Invalidate();
    void UpdateRaycast();
    // Gives the label's textures the image of the layout, drawn when first needed.
    void DeferImage(const TextLayout& layout, const TextEffects& effects);

    std::string text_;
    std::shared_ptr<FontFamily> font_;
    TextLayoutParams params_;
    bool rich_ = true;
    TextEffects effects_;
    std::function<void(const RichLink&)> onLink_;

    bool parsedDirty_ = true;
    RichText parsed_;
    bool layoutDirty_ = true;
    Vec2 layoutBox_;
    TextLayout layout_;
    bool imageDirty_ = true;
    Color imageColor_;
    TexturePtr texture_;
    TexturePtr half_;  // texture_'s half-size copy, kept with the same id as the text changes
    PictureSize size_;
    float imageLeft_ = 0, imageTop_ = 0;
};

}  // namespace engine
