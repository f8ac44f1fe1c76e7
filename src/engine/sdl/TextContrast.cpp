/*
 * Measures how readable each shown label is by comparing two pictures of the scene, one as drawn
 * and one with the labels switched off. ShootWithContrastThen collects the labels, copies what
 * measuring needs into Ink records, and hands the canvas a step that hides the labels and a
 * callback that measures. ShootWithContrast wraps this in a blocking call by waiting on the
 * canvas, and MeasureTextContrast adds a canvas of its own and throws the picture away.
 */
#include "engine/sdl/TextContrast.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/ColorContrast.h"
#include "engine/Node.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Text.h"
#include "engine/gfx/TextRaster.h"
#include "engine/sdl/Screenshot.h"

namespace engine {

namespace {

// Text of this design size and more counts as large.
constexpr float kLargeText = 48;
// Share of a label's ink that must reach its ratio.
constexpr float kInkShare = 0.9f;

Color PixelAt(const SDL_Surface& surface, int x, int y) {
    // Rows are pitch bytes apart, which may be more than w * 4. The surface must hold four bytes
    // per pixel with red first, and the caller checks that x and y lie inside.
    const auto* p = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

bool Near(Color a, Color b) {
    // The tolerance is just over three steps of an 8-bit channel: 3/255 is 0.0118 and still
    // matches, 4/255 is 0.0157 and does not.
    return std::abs(a.r - b.r) < 0.012f && std::abs(a.g - b.g) < 0.012f && std::abs(a.b - b.b) < 0.012f;
}

// Blends by the alpha passed in and ignores top.a; under is taken as opaque, so the result is too.
// White at 0.25 over black gives 0.25 in each channel.
Color Over(Color top, float alpha, Color under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha), 1};
}

std::string PathOf(const Node& node, const Node& root) {
    std::string path = node.Name();
    for (const Node* up = node.Parent(); up && up != &root; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

std::vector<Text*> ShownLabels(Node& root) {
    std::vector<Text*> labels;
    std::function<void(Node&)> walk = [&](Node& node) {
        // An inactive node ends the walk for its whole subtree, while a node whose own label is
        // disabled, empty or nearly transparent still has its children visited.
        if (!node.ActiveInHierarchy()) return;
        if (auto* text = node.GetComponent<Text>();
            text && text->Enabled() && !text->GetText().empty() && node.DrawColor().a > 0.05f)
            labels.push_back(text);
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(root);
    return labels;
}

// What a label's ink is measured from, taken from the scene so that it can be measured once
// the scene has moved on.
struct Ink {
    std::string path;
    std::string text;
    FontFamily* font = nullptr;  // the assets' families outlive every screen
    TextLayout layout;
    Color drawn;
    Affine toDesign;
    Rect rect;
    std::optional<Color> outline;
    float required = 0;
};

std::vector<Ink> InksOf(const std::vector<Text*>& labels, const Node& root) {
    std::vector<Ink> inks;
    for (Text* label : labels) {
        FontFamily* font = label->ActiveFont();
        if (!font) continue;
        const Node& node = *label->GetNode();
        // The matrix takes the node's local points to world space first and then to design space.
        Ink ink{PathOf(node, root), label->GetText(), font,
                label->Layout(),    node.DrawColor(), kWorldToDesign * node.WorldMatrix(),
                node.LocalRect(),   std::nullopt,     0};
        const TextEffects& effects = label->Effects();
        if (effects.outlineWidth >= 2) ink.outline = effects.outlineColor;
        // The root of the determinant is the average linear scale, and the absolute value keeps
        // mirrored labels positive. Size 40 scaled by 1.5 both ways has determinant 2.25, so it
        // counts as 60 and needs 3.0; unscaled it needs 4.5.
        const float scale = std::sqrt(std::abs(ink.toDesign.Determinant()));
        ink.required = static_cast<float>(ink.layout.fontSize) * scale >= kLargeText ? 3.0f : 4.5f;
        inks.push_back(std::move(ink));
    }
    return inks;
}

// The ratio nine tenths of the label's visible ink reaches against what is behind it; none
// when none of its ink shows.
std::optional<LabelContrast> Measure(const Ink& label, const SDL_Surface& shot, const SDL_Surface& behind) {
    // The ink is rasterized in an opaque colour so that a pixel's alpha tells glyph coverage
    // alone. The label's own alpha comes in later, when the pixel is blended over the background.
    TextEffects fill;
    fill.color = label.drawn.WithAlpha(1);
    TextImage ink = RasterizeText(label.layout, *label.font, fill);
    if (!ink.surface) return std::nullopt;
    // The conversion makes a second surface, so the first is freed at once, whether or not the
    // conversion worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(ink.surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(ink.surface);
    if (!rgba) return std::nullopt;
    const Rect& r = label.rect;
    std::vector<float> ratios;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            if (p[3] < 230) continue;  // only the solid middle of a stroke
            // Takes the pixel's centre to local space. Raster rows run downwards while local y
            // runs upwards, hence the subtraction from the top edge: with r.y 0, r.h 40 and
            // ink.top 5, row 0 lies at 34.5.
            const Vec2 local{r.x + ink.left + x + 0.5f, r.y + r.h - ink.top - y - 0.5f};
            const Vec2 at = label.toDesign.Apply(local);
            const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);
            // Ink outside the picture is left out. The bounds are those of shot, so behind must be
            // at least as large.
            if (px < 0 || py < 0 || px >= shot.w || py >= shot.h) continue;
            const Color back = PixelAt(behind, px, py);
            const Color meant = Over({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, label.drawn.a, back);
            // The picture only decides whether the ink shows. Ink meant to look like its
            // background is kept, because a match there does not prove it hidden, and it then
            // counts with its low ratio.
            const Color seen = PixelAt(shot, px, py);
            // Something drawn over the label, or a mask, hides this ink.
            if (Near(seen, back) && !Near(meant, back)) continue;
            const Color under =
                label.outline ? Over(*label.outline, label.outline->a * label.drawn.a, back) : back;
            // The ink as meant, not as filtered: a scaled label's few solid pixels are
            // blurred by the texture filter, which is not how the eye reads its strokes.
            ratios.push_back(ContrastRatio(RelativeLuminance(meant), RelativeLuminance(under)));
        }
    }
    SDL_FreeSurface(rgba);
    if (ratios.empty()) return std::nullopt;
    // Picks the ratio that a tenth of the pixels may fall below. With 101 ratios the index is 10,
    // so the 91 from there upwards reach it; with a single ratio it is 0.
    const size_t at = static_cast<size_t>(static_cast<float>(ratios.size() - 1) * (1 - kInkShare));
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
    return LabelContrast{label.path, label.text, ratios[at], label.required};
}

}  // namespace

std::vector<LabelContrast> MeasureTextContrast(Node& root, Color clear, std::string& error) {
    std::unique_ptr<SoftwareCanvas> canvas = SoftwareCanvas::Create(error);
    if (!canvas) return {};
    std::vector<LabelContrast> results;
    // The picture is freed unseen; SDL_FreeSurface accepts the null of a failed shot.
    SDL_FreeSurface(ShootWithContrast(root, clear, *canvas, results, error));
    return results;
}

SDL_Surface* ShootWithContrast(Node& root, Color clear, SoftwareCanvas& canvas,
                               std::vector<LabelContrast>& results, std::string& error) {
    SDL_Surface* shot = nullptr;
    ShootWithContrastThen(
        root, clear, canvas,
        [&](SDL_Surface* picture, std::vector<LabelContrast> labels, const std::string& reason) {
            shot = picture;
            results = std::move(labels);
            if (!picture) error = reason;
        });
    // The callback writes to shot, results and error by reference, so it must have finished before
    // this function returns.
    canvas.Wait();
    return shot;
}

void ShootWithContrastThen(Node& root, Color clear, SoftwareCanvas& canvas, Shot done) {
    const std::vector<Text*> labels = ShownLabels(root);
    std::vector<Ink> inks = InksOf(labels, root);
    // The callback owns its Ink records and holds no Text pointers, so it does not depend on
    // labels that may change or vanish while it runs.
    canvas.DrawBothThen(
        root, clear,
        [&] {
            for (Text* label : labels) label->SetEnabled(false);
        },
        [inks = std::move(inks), done = std::move(done)](SDL_Surface* shot, const SDL_Surface* behind,
                                                         const std::string& error) {
            // Labels without visible ink get no entry, so there may be fewer results than labels.
            // On failure done still runs, with a null picture and an empty list.
            std::vector<LabelContrast> results;
            if (shot)
                for (const Ink& ink : inks)
                    if (std::optional<LabelContrast> measured = Measure(ink, *shot, *behind))
                        results.push_back(std::move(*measured));
            done(shot, std::move(results), error);
        });
    // Every label in the list was enabled when it was collected, so enabling them all restores the
    // earlier state.
    for (Text* label : labels) label->SetEnabled(true);
}

}  // namespace engine
