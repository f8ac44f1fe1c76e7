#include "engine/gfx/Drawable.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/ShapeTextures.h"
#include "game/art/Art.h"

namespace game::art {
namespace {

engine::Color Hex(const char* text) {
    return engine::Color::ParseHex(text, engine::Color::White());
}

struct Round {
    float x, y, r;  // on the 1080 x 1920 field, y down from the top-left
};
constexpr Round kSpots[] = {{160, 260, 320}, {960, 900, 380}, {240, 1640, 300}};
constexpr Round kDots[] = {{860, 220, 10}, {120, 980, 8},  {980, 1500, 12},
                           {560, 120, 6},  {420, 1820, 9}, {70, 620, 6}};
// The circle mask: a 34-pixel square holding a circle of radius 16.
constexpr int kDotMask = 16;

// A warm wash in two linear bands, three soft light spots and a few faint dots, in three
// draws; the picture it replaces cost 8 MB.
class PlayField : public engine::Drawable {
  public:
    void Draw(engine::DrawContext& context) override {
        const engine::Node& node = *GetNode();
        const float alpha = node.DrawColor().a;
        const engine::Rect r = node.LocalRect();
        if (alpha <= 0 || r.w <= 0 || r.h <= 0) return;
        const engine::Affine m = context.LocalToDesign(node);
        auto fade = [alpha](engine::Color c) { return c.WithAlpha(c.a * alpha); };
        // Field pixels (y down) to the node's space, scaled to its size.
        const float sx = r.w / engine::kDesignWidth, sy = r.h / engine::kDesignHeight;
        auto square = [&](const Round& c, float half) {
            return engine::Rect{r.x + (c.x - half) * sx, r.y + r.h - (c.y + half) * sy, 2 * half * sx,
                                2 * half * sy};
        };

        engine::Mesh wash;
        const float split = r.y + r.h * 0.45f;
        const engine::Color top = fade(Hex("#fff1e3")), middle = fade(Hex("#ffdcc0")),
                            bottom = fade(Hex("#ffc9a3"));
        wash.AddQuad(m, {r.x, split, r.w, r.y + r.h - split}, {}, {top, middle, split, r.y + r.h});
        wash.AddQuad(m, {r.x, r.y, r.w, split - r.y}, {}, {middle, bottom, r.y, split});
        wash.Submit(context.renderer, nullptr);

        engine::Mesh spots;
        const engine::Color spot = fade({1, 1, 1, 0.55f});
        for (const Round& s : kSpots) spots.AddQuad(m, square(s, s.r), {}, {spot, spot, 0, 1});
        spots.Submit(context.renderer, engine::RadialFadeTexture().get());

        engine::Mesh dots;
        const engine::Color dot = fade({1, 1, 1, 0.35f});
        const engine::TexturePtr mask = engine::RoundedMaskTexture(kDotMask, kDotMask);
        for (const Round& d : kDots) dots.AddQuad(m, square(d, d.r), {}, {dot, dot, 0, 1});
        dots.Submit(context.renderer, mask.get());
    }
};

}  // namespace

void BuildPlayField(engine::Node* field) {
    field->AddComponent<PlayField>();
}

}  // namespace game::art
