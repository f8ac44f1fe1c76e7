#include "engine/gfx/Image.h"
#include "engine/gfx/ShapeTextures.h"
#include "game/art/Art.h"

namespace game::art {
namespace {

engine::Color Hex(const char* text) {
    return engine::Color::ParseHex(text, engine::Color::White());
}

// A place on the 1080 x 1920 field (y down, from the top-left) in the field's own space.
engine::Vec2 OnField(float x, float y) {
    return {x - engine::kDesignWidth / 2, engine::kDesignHeight / 2 - y};
}

void Band(engine::Node* field, const char* name, float fromTop, float toTop, const char* top,
          const char* bottom) {
    engine::Node* band = field->CreateChild(name);
    band->SetAnchors({0, 1 - toTop}, {1, 1 - fromTop});
    band->SetSize({field->Size().x, field->Size().y * (toTop - fromTop)});
    band->AddComponent<engine::Image>()->SetGradient(Hex(top), Hex(bottom));
}

}  // namespace

void BuildPlayField(engine::Node* field) {
    // A warm wash in two linear bands, three soft light spots and a few faint dots.
    Band(field, "washTop", 0, 0.55f, "#fff1e3", "#ffdcc0");
    Band(field, "washBottom", 0.55f, 1, "#ffdcc0", "#ffc9a3");
    struct Round {
        float x, y, r;
    };
    for (const Round& s : {Round{160, 260, 320}, Round{960, 900, 380}, Round{240, 1640, 300}}) {
        engine::Node* spot = field->CreateChild("spot");
        spot->SetLocalPosition(OnField(s.x, s.y));
        spot->SetSize({2 * s.r, 2 * s.r});
        spot->SetColor({1, 1, 1, 0.55f});
        spot->AddComponent<engine::Image>(engine::RadialFadeTexture());
    }
    for (const Round& d : {Round{860, 220, 10}, Round{120, 980, 8}, Round{980, 1500, 12}, Round{560, 120, 6},
                           Round{420, 1820, 9}, Round{70, 620, 6}}) {
        engine::Node* dot = field->CreateChild("dot");
        dot->SetLocalPosition(OnField(d.x, d.y));
        dot->SetSize({2 * d.r, 2 * d.r});
        dot->SetColor({1, 1, 1, 0.35f});
        dot->AddComponent<engine::Image>()->SetShape(engine::ImageShape::RoundedRect, d.r);
    }
}

}  // namespace game::art
