#pragma once
#include "engine/Math.h"

namespace engine {

// Fits the 1080 x 1920 design canvas into an output of any size, centred, keeping its
// proportions; the rest of the output stays as bars.
struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    static Letterbox Fit(float outputWidth, float outputHeight);

    Vec2 DesignToOutput(Vec2 design) const {
        return {offsetX + design.x * scale, offsetY + design.y * scale};
    }
    Vec2 OutputToDesign(Vec2 output) const;
};

// A window position (in window points) in design pixels, for a window whose drawable
// has outputWidth x outputHeight pixels (more than its points on high-density screens).
Vec2 WindowToDesign(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize);
// The other way: a world rectangle (y up) as a window rectangle in points (y down), where
// the platform places things over the window, such as an input method's candidates.
Rect WorldToWindowRect(Rect world, Vec2 windowSize, Vec2 outputSize);

}  // namespace engine
