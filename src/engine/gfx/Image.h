#pragma once
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/PictureSize.h"
#include "engine/gfx/Texture.h"

namespace engine {

enum class ImageShape { None, RoundedRect, Circle };
enum class FillMethod { None, Horizontal, Vertical, Radial };
// Horizontal: Start = from the left; Vertical: Start = from the bottom;
// Radial: from the top, Start = clockwise (on sliced images it shows the whole image).
enum class FillOrigin { Start, End };

struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A textured or procedurally shaped rectangle covering its node, tinted with the node's
// colour. Without a texture and shape it is a plain rectangle of that colour.
// It does not catch pointer events by itself: call SetRaycastTarget on the node for that.
//
//   auto* bar = node->AddComponent<engine::Image>();
//   bar->SetShape(engine::ImageShape::RoundedRect, 24);
//   bar->SetGradient(engine::Color::FromHex("#ffd36b").value(), engine::Color::FromHex("#ff9a2e").value());
//   bar->SetFill(engine::FillMethod::Horizontal, 0.4f);
class Image : public Drawable {
  public:
    Image() = default;
    explicit Image(TexturePtr texture) : texture_(std::move(texture)) {}

    // A texture of its own; it unbinds the image from a material.
    void SetTexture(TexturePtr texture) {
        texture_ = std::move(texture);
        material_.reset();
    }
    // Shows whatever texture the material holds at each draw.
    void SetMaterial(MaterialPtr material) {
        material_ = std::move(material);
        texture_.reset();
    }
    const MaterialPtr& GetMaterial() const { return material_; }
    const TexturePtr& GetTexture() const { return material_ ? material_->texture : texture_; }

    // The part of the texture shown, in 0..1 texture units with y up (0 = bottom row).
    // Values beyond 0..1 repeat the texture, so tweening y scrolls a strip endlessly.
    void SetUvRect(Rect uv) { uv_ = uv; }
    Rect UvRect() const { return uv_; }

    // 9-slice: borders in texture pixels keep their size when the node is resized.
    void SetSliceBorders(Borders texturePixels) { slice_ = texturePixels; }

    void SetShape(ImageShape shape, float cornerRadius = 0);
    ImageShape Shape() const { return shape_; }
    void SetBorder(float width, Color color);
    // Top-to-bottom colours multiplied with the node colour.
    void SetGradient(Color top, Color bottom);
    void ClearGradient();

    void SetFill(FillMethod method, float amount, FillOrigin origin = FillOrigin::Start);
    void SetFillAmount(float amount);
    float FillAmount() const { return fillAmount_; }
    FillMethod GetFillMethod() const { return fillMethod_; }

    // Sizes the node to the texture's pixels under the shown uv rectangle.
    void SetNativeSize();

    void Draw(DrawContext& context) override;

  private:
    struct Patch {
        Rect local;
        engine::UvRect uv;
    };
    // Mask texture parameters in design pixels for shapes.
    struct ShapeMask {
        int slice = 0, radius = 0, border = 0;
    };
    // Fills patches (emptied first).
    void BuildPatches(const Rect& rect, float pixelScale, ShapeMask& mask, std::vector<Patch>& patches) const;
    void ApplyLinearFill(std::vector<Patch>& patches, const Rect& rect) const;
    void AddRadial(Mesh& mesh, const Affine& m, const Patch& patch, const Gradient& color) const;
    bool Sliced() const;
    float ShownScale(const Affine& m, const Rect& rect, const Texture& picture) const;

    TexturePtr texture_;
    MaterialPtr material_;
    Rect uv_{0, 0, 1, 1};
    Borders slice_;
    ImageShape shape_ = ImageShape::None;
    float cornerRadius_ = 0;
    float borderWidth_ = 0;
    Color borderColor_ = Color::White();
    bool gradient_ = false;
    Color gradientTop_ = Color::White();
    Color gradientBottom_ = Color::White();
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1;
    PictureSize pictureSize_;
};

}  // namespace engine
