#include "settlement/MultiplierStrip.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/gfx/Image.h"
#include "foundation/NumberText.h"
#include "ui/TitleLook.h"

namespace settlement {

namespace {

float Wrap01(float x) {
    return x - std::floor(x);
}

}  // namespace

void MultiplierStrip::Build(const std::vector<float>& multipliers, float cellWidth, engine::Assets& assets) {
    using ui::look::Hex;
    cellWidth_ = cellWidth;
    const float height = GetNode()->Size().y;
    for (size_t i = 0; i < multipliers.size(); ++i) {
        engine::Node* cell = GetNode()->CreateChild("cell" + std::to_string(i));
        cell->SetSize({cellWidth - 12, height - 16});
        auto* face = cell->AddComponent<engine::Image>();
        face->SetShape(engine::ImageShape::RoundedRect, 22);
        // The big multipliers glow warmer.
        const float heat = static_cast<float>(i) / static_cast<float>(multipliers.size() - 1);
        face->SetGradient(engine::Color::White(), engine::Color::Lerp(Hex("#fff1c9"), Hex("#ffc46b"), heat));
        face->SetBorder(4, Hex("#f0b24a"));
        ui::look::Label(cell, "value", MultiplierText(multipliers[i]), assets, 54,
                        {cellWidth - 24, height - 30},
                        engine::Color::Lerp(Hex("#7a4a12"), Hex("#d8342c"), heat));
        cells_.push_back(cell);
    }
    Layout();
}

void MultiplierStrip::SetUvRect(engine::Rect uv) {
    uv_ = uv;
    Layout();
}

float MultiplierStrip::LandingX(int index, int turns, int zeroPosIndex, int cellCount) {
    const float n = static_cast<float>(cellCount);
    return static_cast<float>(turns) - static_cast<float>(zeroPosIndex) / n +
           static_cast<float>(index + 1) / n;
}

int MultiplierStrip::CentredCell(float x, int cellCount) {
    // The centre of the window sees strip position x + 0.5.
    const int cell = static_cast<int>(std::floor(Wrap01(x + 0.5f) * cellCount));
    return cell >= cellCount ? cellCount - 1 : cell;
}

std::string MultiplierStrip::MultiplierText(float multiplier) {
    return "\u00d7" + NumberText::Format(multiplier, "0.#");
}

void MultiplierStrip::Layout() {
    if (cells_.empty()) return;
    const float count = static_cast<float>(cells_.size());
    const float stripWidth = cellWidth_ * count;
    for (size_t i = 0; i < cells_.size(); ++i) {
        // Cell i spans strip positions i/n .. (i+1)/n; the window centre shows x + 0.5.
        const float offset = Wrap01((static_cast<float>(i) + 0.5f) / count - uv_.x) - 0.5f;
        cells_[i]->SetLocalPosition({offset * stripWidth, 0});
    }
}

}  // namespace settlement
