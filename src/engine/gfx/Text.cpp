/*
 * Keeps a label's text, parsed spans, layout and image in step through three dirty flags, redoing
 * a stage only when it is asked for. Changes of text or markup mark all three, changes of font or
 * size mark layout and image, and effects mark the image alone. Draw and OnPointerClick go through
 * Layout, which goes through Parsed when it has to lay out again. Draw then gives the finished
 * layout to DeferImage, and the pixels are made later by callbacks that hold all they need.
 */
#include "engine/gfx/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/gfx/Mesh.h"

namespace engine {
namespace {

// A function-local static is built at its first use, so the default font can be set at any point
// of static initialisation.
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
    // The copy is complete before text_ is overwritten, so the view may point into text_ itself.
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
    // The layout does not depend on the effects; the extra room they take is measured in
    // DeferImage.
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

// UpdateRaycast does nothing while the label has no node, and the constructor that takes a text
// does not call it, so the check is made again here.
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
        // Cleared before UpdateRaycast, which calls Parsed again; with the flag still set the two
        // would call each other without end.
        parsedDirty_ = false;
        UpdateRaycast();
    }
    return parsed_;
}

const TextLayout& Text::Layout() {
    const Vec2 box = GetNode() ? GetNode()->Size() : Vec2{};
    // A resized node sets no flag here, so the box is compared with the one last laid out.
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
        // Cleared even without a font, so the warning is not repeated on every frame.
        layoutDirty_ = false;
        imageDirty_ = true;
    }
    return layout_;
}

Vec2 Text::PreferredSize() {
    FontFamily* font = ActiveFont();
    if (!font) return {};
    TextLayoutParams p = params_;
    // Zero means unbounded, so only newlines break lines. The result stays local: the cached
    // layout_ belongs to the node's real box.
    p.boxWidth = p.boxHeight = 0;
    p.bestFit = false;
    TextLayout natural = LayoutText(Parsed(), p, *font);
    return {natural.width, natural.height};
}

void Text::Draw(DrawContext& context) {
    const Node& node = *GetNode();
    const Color color = node.DrawColor();
    if (color.a <= 0 || text_.empty()) return;
    // Must come before the test of imageDirty_, because a new layout sets that flag.
    const TextLayout& layout = Layout();
    FontFamily* font = ActiveFont();
    if (!font) return;
    // Alpha goes into the quad's vertices and not into the pixels, so fading a label does not
    // redraw its image.
    const Color opaque = color.WithAlpha(1);
    if (imageDirty_ || opaque != imageColor_) {
        TextEffects effects = effects_;
        effects.color = opaque;
        DeferImage(layout, effects);
        imageColor_ = opaque;
        imageDirty_ = false;
    }
    if (!texture_) return;
    const Affine m = context.LocalToDesign(node);
    // One image pixel per local unit, so the transform's scale is the image's.
    const float shown = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    const Texture* drawn = size_.Pick(*texture_, shown, context.renderer.PictureScale());
    // The half-size copy covers two units a pixel; rounded up, it may reach one unit further.
    const float unit = drawn == texture_.get() ? 1.0f : 2.0f;
    const float w = unit * static_cast<float>(drawn->Width()), h = unit * static_cast<float>(drawn->Height());
    const Rect r = node.LocalRect();
    // The layout counts y down from the top of the box, the node counts it up. With r.y -20, r.h
    // 40, imageTop_ -5 and h 30 the quad runs from -5 to 25, five units above the box's top edge
    // at 20.
    const Rect quad{r.x + imageLeft_, r.y + r.h - imageTop_ - h, w, h};
    const Color vertex = Color::White().WithAlpha(color.a);
    Mesh mesh;
    mesh.AddQuad(m, quad, {}, {vertex, vertex, 0, 1});
    mesh.Submit(context.renderer, drawn);
}

void Text::DeferImage(const TextLayout& layout, const TextEffects& effects) {
    const TextImageBox box = MeasureTextImage(layout, effects);
    imageLeft_ = box.left;
    imageTop_ = box.top;
    // A layout without fragments, such as one of spaces only, has no image; Draw then stops at the
    // null texture_.
    if (box.width <= 0 || box.height <= 0) {
        texture_.reset();
        half_.reset();
        return;
    }
    std::shared_ptr<FontFamily> font = font_ ? font_ : DefaultFont();
    // The callbacks may run long after this call, so they share ownership of the font and of a
    // copied layout, hold the effects by value and never touch the label.
    auto draw = [layout = std::make_shared<const TextLayout>(layout), font, effects] {
        SDL_Surface* pixels = RasterizeText(*layout, *font, effects).surface;
        if (!pixels) Log::Error(std::string("text: cannot draw a label's pixels: ") + SDL_GetError());
        return pixels;
    };
    // Draws the full image anew, since texture_ may have let its pixels go, and frees it once it
    // is halved.
    auto halve = [draw] {
        SDL_Surface* whole = draw();
        SDL_Surface* half = HalfSize(whole);
        SDL_FreeSurface(whole);
        return half;
    };
    // Rounded up so that an odd last column or row has a place: 101 pixels become 51.
    const int halfWidth = (box.width + 1) / 2, halfHeight = (box.height + 1) / 2;
    if (half_) {
        half_->Redefer(halfWidth, halfHeight, halve);
    } else {
        half_ = Texture::Deferred(halfWidth, halfHeight, halve);
    }
    auto makeHalf = [half = half_] { return half; };
    if (texture_) {
        texture_->Redefer(box.width, box.height, draw, makeHalf);
    } else {
        texture_ = Texture::Deferred(box.width, box.height, draw, makeHalf);
    }
}

void Text::OnPointerClick(const PointerEvent& event) {
    if (!onLink_) return;
    const Rect r = GetNode()->LocalRect();
    const Vec2 local = GetNode()->InverseTransformPoint(event.position);
    // Turns the node's y-up point into the layout's y-down one: with r.y -20 and r.h 40, a local y
    // of 15 lies 5 below the top.
    const int link = Layout().LinkAt(local.x - r.x, r.y + r.h - local.y);
    if (link < 0) return;
    RichLink picked = Parsed().links[link];  // the handler may change the text
    onLink_(picked);
}

}  // namespace engine
