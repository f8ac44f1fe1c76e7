#pragma once
#include <cstdint>
#include <optional>

#include "engine/gfx/Texture.h"

namespace engine {

// Which copy of a picture one drawable draws: the whole picture, or its half-size copy
// (Texture::Half) while the picture is shown at half its pixels or less, so a small window
// holds no pictures four times larger than it shows.
//
// A change waits until it has held for kSettleDraws draws, so the overshoot of a pop-up's
// scale does not load the whole picture for a moment. A change of the output's scale (a
// resized window) or of the picture applies at once: a grown window never shows a
// stretched copy.
class PictureSize {
  public:
    static constexpr int kSettleDraws = 30;

    // shownScale: design pixels per picture pixel where the picture is drawn; outputScale:
    // the renderer's Renderer::PictureScale (nullopt: the whole picture, choice untouched).
    const Texture* Pick(const Texture& picture, float shownScale, std::optional<float> outputScale);

  private:
    bool chosen_ = false;
    bool half_ = false;
    float outputScale_ = 0;
    uint64_t pictureId_ = 0;
    int pending_ = 0;
};

}  // namespace engine
