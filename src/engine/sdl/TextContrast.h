#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

class Node;
class SoftwareCanvas;

// How well one label stands out from what is drawn behind it.
struct LabelContrast {
    std::string path;  // node names from below the root, joined by '/'
    std::string text;
    float ratio = 0;     // contrast ratio (1..21) that nine tenths of its ink reaches
    float required = 0;  // 4.5, or 3 for text of 48 design pixels and more
    bool Passes() const { return ratio >= required; }
};

// Measures every shown label under root as the screenshot would draw it: the ink of each
// glyph against the scene drawn without any label (or against the label's outline, when
// it has one). Ink hidden by something drawn over it, or clipped away, does not count.
std::vector<LabelContrast> MeasureTextContrast(Node& root, Color clear, std::string& error);
// The same, drawn on canvas, with the picture of the screen as drawn for the caller to
// free (null with a reason, and then no labels).
SDL_Surface* ShootWithContrast(Node& root, Color clear, SoftwareCanvas& canvas,
                               std::vector<LabelContrast>& labels, std::string& error);
// What a shot gives: the picture as drawn for the receiver to free (null with a reason, and
// then no labels) and the contrast of its labels.
using Shot =
    std::function<void(SDL_Surface* picture, std::vector<LabelContrast> labels, const std::string& error)>;
// ShootWithContrast, with the picture looked at on the canvas's own thread: `done` runs there
// once the screen is drawn, while the caller goes on with the scene (as DrawBothThen).
void ShootWithContrastThen(Node& root, Color clear, SoftwareCanvas& canvas, Shot done);

}  // namespace engine
