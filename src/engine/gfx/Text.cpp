#include "engine/gfx/Text.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/gfx/Mesh.h"

namespace engine {
namespace {

std::shared_ptr<FontFamily>& DefaultFont() {
    static std::shared_ptr<FontFamily> font;
    return font;
}

}  // namespace

void Text::SetDefaultFont(std::shared_ptr<FontFamily> font) {
    DefaultFont() = std::move(font);
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    parsedDirty_ = true;
    Invalidate();
    // Links are tappable as soon as they are set, drawn or not (headless runs draw nothing).
    UpdateRaycast();
}

void Text::SetFont(std::shared_ptr<FontFamily> font) {
    if (font == font_) return;
    font_ = std::move(font);
    Invalidate();
}

void Text::SetFontSize(int px) {
    if (px == params_.fontSize || px <= 0) return;
    params_.fontSize = px;
    Invalidate();
}

void Text::SetAlignment(HAlign horizontal, VAlign vertical) {
    params_.hAlign = horizontal;
    params_.vAlign = vertical;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    params_.wrap = wrap;
    Invalidate();
}

void Text::SetLineSpacing(float multiple) {
    params_.lineSpacing = multiple > 0 ? multiple : 1.0f;
    Invalidate();
}

void Text::SetBestFit(bool on, int minSize) {
    params_.bestFit = on;
    params_.minFontSize = minSize;
    Invalidate();
}

void Text::SetRichText(bool on) {
    rich_ = on;
    parsedDirty_ = true;
    Invalidate();
    UpdateRaycast();
}

void Text::SetOutline(float width, Color color) {
    effects_.outlineWidth = width;
    effects_.outlineColor = color;
    imageDirty_ = true;
}

void Text::SetShadow(Vec2 offset, Color color) {
    effects_.shadow = true;
    effects_.shadowOffset = offset;
    effects_.shadowColor = color;
    imageDirty_ = true;
}

void Text::ClearEffects() {
    effects_.outlineWidth = 0;
    effects_.shadow = false;
    imageDirty_ = true;
}

void Text::SetOnLinkClick(std::function<void(const RichLink&)> handler) {
    onLink_ = std::move(handler);
    UpdateRaycast();
}

void Text::Awake() {
    UpdateRaycast();
}

void Text::UpdateRaycast() {
    if (GetNode() && onLink_ && !Parsed().links.empty()) GetNode()->SetRaycastTarget(true);
}

void Text::Invalidate() {
    layoutDirty_ = true;
    imageDirty_ = true;
}

FontFamily* Text::ActiveFont() const {
    return font_ ? font_.get() : DefaultFont().get();
}

const RichText& Text::Parsed() {
    if (parsedDirty_) {
        parsed_ = rich_ ? ParseRichText(text_) : RichText{{StyledSpan{text_}}, {}};
        parsedDirty_ = false;
        UpdateRaycast();
    }
    return parsed_;
}

const TextLayout& Text::Layout() {
    const Vec2 box = GetNode() ? GetNode()->Size() : Vec2{};
    if (layoutDirty_ || box != layoutBox_) {
        layoutBox_ = box;
        TextLayoutParams p = params_;
        p.boxWidth = std::max(0.0f, box.x);
        p.boxHeight = std::max(0.0f, box.y);
        if (FontFamily* font = ActiveFont()) {
            layout_ = LayoutText(Parsed(), p, *font);
        } else {
            layout_ = {};
            // Not the text itself: a label may show what the player typed (an e-mail).
            Log::Warning("text: no font for label " + (GetNode() ? GetNode()->Name() : std::string()));
        }
        layoutDirty_ = false;
        imageDirty_ = true;
    }
    return layout_;
}

Vec2 Text::PreferredSize() {
    FontFamily* font = ActiveFont();
    if (!font) return {};
    TextLayoutParams p = params_;
    p.boxWidth = p.boxHeight = 0;
    p.bestFit = false;
    TextLayout natural = LayoutText(Parsed(), p, *font);
    return {natural.width, natural.height};
}

void Text::Draw(DrawContext& context) {
    const Node& node = *GetNode();
    const Color color = node.DrawColor();
    if (color.a <= 0 || text_.empty()) return;
    const TextLayout& layout = Layout();
    FontFamily* font = ActiveFont();
    if (!font) return;
    const Color opaque = color.WithAlpha(1);
    if (imageDirty_ || opaque != imageColor_) {
        TextEffects effects = effects_;
        effects.color = opaque;
        TextImage image = RasterizeText(layout, *font, effects);
        if (!image.surface) {
            texture_.reset();
        } else if (texture_) {
            texture_->Replace(image.surface);
        } else {
            texture_ = Texture::FromSurface(image.surface);
        }
        imageLeft_ = image.left;
        imageTop_ = image.top;
        imageColor_ = opaque;
        imageDirty_ = false;
    }
    if (!texture_) return;
    const Rect r = node.LocalRect();
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    const Rect quad{r.x + imageLeft_, r.y + r.h - imageTop_ - h, w, h};
    const Color vertex = Color::White().WithAlpha(color.a);
    Mesh mesh;
    mesh.AddQuad(context.LocalToDesign(node), quad, {}, {vertex, vertex, 0, 1});
    mesh.Submit(context.renderer, texture_.get());
}

void Text::OnPointerClick(const PointerEvent& event) {
    if (!onLink_) return;
    const Rect r = GetNode()->LocalRect();
    const Vec2 local = GetNode()->InverseTransformPoint(event.position);
    const int link = Layout().LinkAt(local.x - r.x, r.y + r.h - local.y);
    if (link < 0) return;
    RichLink picked = Parsed().links[link];  // the handler may change the text
    onLink_(picked);
}

}  // namespace engine
