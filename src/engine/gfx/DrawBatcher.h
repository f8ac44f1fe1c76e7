#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

// Where a picture sits inside the texture a draw really samples: u' = u0 + u * su.
struct UvMap {
    float u0 = 0, v0 = 0, su = 1, sv = 1;
};

// Collects a frame's draws and joins neighbours that sample the same texture under the same
// clip, so that a driver that pays for every call and texture switch pays once per run. Only
// consecutive draws join: the order in which overlapping draws blend is kept.
class DrawBatcher {
  public:
    struct Batch {
        const void* texture = nullptr;  // what the draws sample; null draws plain colour
        std::optional<ClipRect> clip;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    // Later draws are cut to the rectangle; nullopt removes the clip.
    void SetClip(const std::optional<ClipRect>& clip) { clip_ = clip; }
    void Add(const void* texture, std::span<const Vertex> vertices, std::span<const int> indices,
             const UvMap& uv = {});
    // What the open batch samples (null also when there is none).
    const void* LastTexture() const { return used_ ? batches_[used_ - 1].texture : nullptr; }
    // The frame's batches in drawing order.
    std::span<const Batch> Batches() const { return {batches_.data(), used_}; }
    // Forgets the batches (keeping their storage); the clip stays in effect.
    void Clear() { used_ = 0; }

  private:
    std::vector<Batch> batches_;
    size_t used_ = 0;
    std::optional<ClipRect> clip_;
};

}  // namespace engine
