/*
 * Lists draw calls in order from one Begin to the next; End leaves them in place, so they can be
 * read once the frame is over.
 */
#pragma once
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

// Draws nothing; keeps what it was asked to draw so that tests can inspect a frame.
class NullRenderer : public Renderer {
  public:
    struct Batch {
        // A bare pointer that does not keep the texture alive.
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // The clip set when the draw was made; later SetClip calls do not alter it.
        std::optional<ClipRect> clip;
    };

    void Begin(Color clear) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void SetClip(const std::optional<ClipRect>& clip) override { clip_ = clip; }
    void End() override {}
    // Returns what SetPictureScale last stored; Begin does not reset it.
    std::optional<float> PictureScale() const override { return pictureScale_; }
    void SetPictureScale(std::optional<float> scale) { pictureScale_ = scale; }

    const std::vector<Batch>& Batches() const { return batches_; }
    Color ClearColor() const { return clear_; }

  private:
    std::vector<Batch> batches_;
    std::optional<ClipRect> clip_;
    std::optional<float> pictureScale_;
    Color clear_;
};

}  // namespace engine
