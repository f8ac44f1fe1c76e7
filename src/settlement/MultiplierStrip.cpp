/*
 * Scrolls the multiplier picture through its texture rectangle and does the arithmetic both ways:
 * LandingX turns a cell into a rectangle x, and CentredCell turns an x back into a cell.
 */
#include "settlement/MultiplierStrip.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "foundation/NumberText.h"

namespace settlement {

namespace {

float Wrap01(float x) {
    return x - std::floor(x);
}

}  // namespace

void MultiplierStrip::Build(const std::string& picture, engine::Assets& assets) {
    auto* image = GetNode()->GetComponent<engine::Image>();
    if (!image) image = GetNode()->AddComponent<engine::Image>();
    image->SetTexture(assets.GetTexture(picture));
    image->SetUvRect(uv_);
}

void MultiplierStrip::SetUvRect(engine::Rect uv) {
    uv_ = uv;
    if (auto* image = GetNode()->GetComponent<engine::Image>()) image->SetUvRect(uv);
}

// With 9 cells, zeroPosIndex 5, index 2 and 3 turns, x is 3 - 5/9 + 3/9 = 2.78, and
// CentredCell(2.78, 9) gives 2 again.
float MultiplierStrip::LandingX(int index, int turns, int zeroPosIndex, int cellCount) {
    const float n = static_cast<float>(cellCount);
    return static_cast<float>(turns) - static_cast<float>(zeroPosIndex) / n +
           static_cast<float>(index + 1) / n;
}

int MultiplierStrip::CentredCell(float x, int cellCount) {
    // The centre of the window sees strip position x + 0.5.
    const int cell = static_cast<int>(std::floor(Wrap01(x + 0.5f) * cellCount));
    // Wrap01 of a tiny negative number can round to exactly 1, which would give a cell past the
    // end.
    return cell >= cellCount ? cellCount - 1 : cell;
}

std::string MultiplierStrip::MultiplierText(float multiplier) {
    return "\u00d7" + NumberText::Format(multiplier, "0.#");
}

}  // namespace settlement
