/*
 * Converts positions between window points, output pixels and the design canvas. Both free
 * functions build a new Letterbox from the output size they are given, so nothing is cached and a
 * resize needs no update.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

#include "engine/gfx/Drawable.h"
#include "engine/gfx/Renderer.h"

namespace engine {

Letterbox Letterbox::Fit(float outputWidth, float outputHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0) return box;
    // The smaller ratio lets both sides fit: a 1080 x 2400 output gives min(1, 1.25) = 1, and
    // offsetY becomes (2400 - 1920) / 2 = 240.
    box.scale = std::min(outputWidth / kDesignWidth, outputHeight / kDesignHeight);
    box.offsetX = (outputWidth - kDesignWidth * box.scale) / 2;
    box.offsetY = (outputHeight - kDesignHeight * box.scale) / 2;
    return box;
}

Vec2 Letterbox::OutputToDesign(Vec2 output) const {
    if (scale <= 0) return {};
    return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
}

Vec2 WindowToDesign(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize) {
    // Output pixels per window point: 2 for a window 540 points wide with 1080 pixels.
    const float kx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
    const float ky = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
    return Letterbox::Fit(outputSize.x, outputSize.y)
        .OutputToDesign({windowPoint.x * kx, windowPoint.y * ky});
}

Rect WorldToWindowRect(Rect world, Vec2 windowSize, Vec2 outputSize) {
    const Letterbox box = Letterbox::Fit(outputSize.x, outputSize.y);
    const float kx = outputSize.x > 0 ? windowSize.x / outputSize.x : 1;
    const float ky = outputSize.y > 0 ? windowSize.y / outputSize.y : 1;
    const auto toWindow = [&](Vec2 p) {
        const Vec2 out = box.DesignToOutput(WorldToDesign(p));
        return Vec2{out.x * kx, out.y * ky};
    };
    // World y grows upward, so the top edge is y + h; this keeps the resulting height positive.
    const Vec2 topLeft = toWindow({world.x, world.y + world.h});
    const Vec2 bottomRight = toWindow({world.x + world.w, world.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace engine
