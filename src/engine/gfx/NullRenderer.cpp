/*
 * Records each draw as a copied batch stamped with the clip in force, and drops the earlier
 * batches and clip at Begin.
 */
#include "engine/gfx/NullRenderer.h"

namespace engine {

void NullRenderer::Begin(Color clear) {
    batches_.clear();
    clip_.reset();
    clear_ = clear;
}

void NullRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
    batches_.push_back(
        {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip_});
}

}  // namespace engine
