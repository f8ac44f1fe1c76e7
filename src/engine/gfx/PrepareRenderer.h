#pragma once
#include "engine/gfx/Renderer.h"

namespace engine {

// Draws nothing, but readies in memory what a frame draws: texts lay out and rasterise
// themselves when drawn, and deferred pictures are decoded here. A renderer drawing the same
// scene afterwards has only to upload them. The window readies its first frame so while its
// driver is still loading.
class PrepareRenderer final : public Renderer {
  public:
    // pictureScale: the window renderer's Renderer::PictureScale, so that the copies it will
    // draw are the ones decoded.
    explicit PrepareRenderer(std::optional<float> pictureScale = std::nullopt)
        : pictureScale_(pictureScale) {}

    void Begin(Color) override {}
    void DrawTriangles(const Texture* texture, std::span<const Vertex>, std::span<const int>) override {
        if (texture) texture->Surface();
    }
    void SetClip(const std::optional<ClipRect>&) override {}
    void End() override {}
    std::optional<float> PictureScale() const override { return pictureScale_; }

  private:
    std::optional<float> pictureScale_;
};

}  // namespace engine
