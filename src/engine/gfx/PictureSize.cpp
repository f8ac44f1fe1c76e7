/*
 * Compares each draw's wanted copy with a remembered choice, which a new picture or output scale
 * resets and a run of disagreeing draws flips.
 */
#include "engine/gfx/PictureSize.h"

namespace engine {

const Texture* PictureSize::Pick(const Texture& picture, float shownScale, std::optional<float> outputScale) {
    if (!outputScale) return &picture;
    const bool wantHalf = shownScale * *outputScale <= 0.5f;
    if (!chosen_ || *outputScale != outputScale_ || picture.Id() != pictureId_) {
        chosen_ = true;
        outputScale_ = *outputScale;
        pictureId_ = picture.Id();
        half_ = wantHalf;
        pending_ = 0;
    } else if (wantHalf == half_) {
        // One agreeing draw restarts the count, so the disagreeing draws must be consecutive.
        pending_ = 0;
    } else if (++pending_ >= kSettleDraws) {
        half_ = wantHalf;
        pending_ = 0;
    }
    if (!half_) return &picture;
    const Texture* half = picture.Half();
    return half ? half : &picture;
}

}  // namespace engine
