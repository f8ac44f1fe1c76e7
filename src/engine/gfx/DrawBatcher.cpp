/*
 * Appends each draw to the open batch while its texture and clip match, and opens another batch
 * when either differs.
 */
#include "engine/gfx/DrawBatcher.h"

namespace engine {

void DrawBatcher::Add(const void* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      const UvMap& uv) {
    if (indices.empty()) return;  // draws nothing, so it need not end the run either
    if (used_ == 0 || batches_[used_ - 1].texture != texture || batches_[used_ - 1].clip != clip_) {
        // Slots past used_ keep their vectors from earlier frames, so a new batch is allocated
        // only when none is left.
        if (used_ == batches_.size()) batches_.emplace_back();
        Batch& fresh = batches_[used_++];
        fresh.texture = texture;
        fresh.clip = clip_;
        fresh.vertices.clear();
        fresh.indices.clear();
    }
    Batch& batch = batches_[used_ - 1];
    // Indices count from the draw's own first vertex: with 4 vertices already here, index 2
    // becomes 6.
    const int base = static_cast<int>(batch.vertices.size());
    for (const Vertex& v : vertices)
        batch.vertices.push_back({v.position, v.color, {uv.u0 + v.uv.x * uv.su, uv.v0 + v.uv.y * uv.sv}});
    for (int i : indices) batch.indices.push_back(base + i);
}

}  // namespace engine
