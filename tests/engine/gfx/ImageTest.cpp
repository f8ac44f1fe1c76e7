/*
 * Draws one textured or plain image through a renderer that records batches instead of painting,
 * then checks the recorded vertices, colours and texture pointers. The fixture builds a small node
 * tree, each test changes the image or its node, and Draw runs the whole scene path, so inherited
 * alpha, transforms and materials all take part. Positions are compared in design pixels, with y
 * growing downwards from the top of a 1080 x 1920 canvas. The test framework makes a new fixture
 * for each test, so settings never carry over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Node.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/SceneRenderer.h"

namespace engine {
namespace {

// The box starts inside out so that the first vertex replaces all four limits. A batch without
// vertices leaves min above max, which no expected box matches.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds BoundsOf(const NullRenderer::Batch& batch) {
    Bounds b;
    for (const Vertex& v : batch.vertices) {
        b.minX = std::min(b.minX, v.position.x);
        b.maxX = std::max(b.maxX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

// A 200 x 100 image centred on the screen: design pixels 440..640 x 910..1010.
class ImageTest : public ::testing::Test {
  protected:
    ImageTest() {
        node = root.CreateChild("img");
        node->SetSize({200, 100});
        image = node->AddComponent<Image>();
    }
    // The tests count on each call recording the scene afresh: a second draw of two images gives
    // two batches, not four. Take what is needed from the returned reference before drawing again.
    const std::vector<NullRenderer::Batch>& Draw() {
        RenderScene(root, renderer, Color::Black());
        return renderer.Batches();
    }
    // The tests use such a texture for its size and its address; none of them reads its pixels.
    static TexturePtr Blank(int w, int h) {
        return Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    }

    Node root{"root"};
    // Raw pointers into the tree under root, set by the constructor and usable as long as root
    // keeps these nodes.
    Node* node = nullptr;
    Image* image = nullptr;
    NullRenderer renderer;
};

TEST_F(ImageTest, PlainRectangleCoversItsNodeWithTheNodeColour) {
    node->SetColor({1, 0.5f, 0, 0.8f});
    root.SetGroupAlpha(0.5f);
    const auto& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, nullptr);
    EXPECT_EQ(batches[0].indices.size(), 6u);
    Bounds b = BoundsOf(batches[0]);
    EXPECT_FLOAT_EQ(b.minX, 440);
    EXPECT_FLOAT_EQ(b.maxX, 640);
    EXPECT_FLOAT_EQ(b.minY, 910);
    EXPECT_FLOAT_EQ(b.maxY, 1010);
    // The parent's group alpha multiplies only the alpha: 0.8 * 0.5 = 0.4, while red, green and
    // blue stay as set.
    for (const Vertex& v : batches[0].vertices) EXPECT_EQ(v.color, (Color{1, 0.5f, 0, 0.4f}));
}

// A quarter turn about the centre swaps the extents, 200 x 100 becoming 100 x 200. The tolerance
// absorbs the rounding of the rotation.
TEST_F(ImageTest, RotationTurnsTheCorners) {
    node->SetLocalRotation(90);
    Bounds b = BoundsOf(Draw()[0]);
    EXPECT_NEAR(b.maxX - b.minX, 100, 1e-3);
    EXPECT_NEAR(b.maxY - b.minY, 200, 1e-3);
}

TEST_F(ImageTest, LinearFillsCutTheRectangleFromEitherEnd) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Bounds expected;
    };
    // A quarter of the width is 50 pixels, so Start keeps 440..490 and End keeps 590..640. Half
    // the height is also 50 pixels, which puts the vertical cut at 960.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Start, 0.25f, {440, 910, 490, 1010}},
        {FillMethod::Horizontal, FillOrigin::End, 0.25f, {590, 910, 640, 1010}},
        {FillMethod::Vertical, FillOrigin::Start, 0.5f, {440, 960, 640, 1010}},  // from the bottom
        {FillMethod::Vertical, FillOrigin::End, 0.5f, {440, 910, 640, 960}},
    };
    image->SetTexture(Blank(20, 10));
    for (const Case& c : cases) {
        image->SetFill(c.method, c.amount, c.origin);
        const auto& batches = Draw();
        ASSERT_EQ(batches.size(), 1u);
        Bounds b = BoundsOf(batches[0]);
        EXPECT_FLOAT_EQ(b.minX, c.expected.minX);
        EXPECT_FLOAT_EQ(b.minY, c.expected.minY);
        EXPECT_FLOAT_EQ(b.maxX, c.expected.maxX);
        EXPECT_FLOAT_EQ(b.maxY, c.expected.maxY);
        // The texture is cut with the rectangle, not squeezed.
        for (const Vertex& v : batches[0].vertices) {
            // Each vertex must keep the texture coordinate it has in the full rectangle: at x =
            // 490 that is (490 - 440) / 200 = 0.25. Squeezing the whole texture into the cut piece
            // would give 1 there.
            EXPECT_NEAR(v.uv.x, (v.position.x - 440) / 200, 1e-4);
            EXPECT_NEAR(v.uv.y, (v.position.y - 910) / 100, 1e-4);
        }
    }
    // An empty fill must produce no batch at all, not one with a rectangle of no area.
    image->SetFillAmount(0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ImageTest, RadialFillSweepsClockwiseFromTheTop) {
    image->SetFill(FillMethod::Radial, 0.25f);
    const auto& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    Bounds b = BoundsOf(batches[0]);
    // A quarter turn from twelve o'clock covers the top-right quarter.
    EXPECT_NEAR(b.minX, 540, 1e-3);
    EXPECT_NEAR(b.maxX, 640, 1e-3);
    EXPECT_NEAR(b.minY, 910, 1e-3);
    EXPECT_NEAR(b.maxY, 960, 1e-3);
    // From the other origin the same quarter is swept anticlockwise, so it lies left of the centre
    // line at x = 540.
    image->SetFill(FillMethod::Radial, 0.25f, FillOrigin::End);
    b = BoundsOf(Draw()[0]);
    EXPECT_NEAR(b.minX, 440, 1e-3);
    EXPECT_NEAR(b.maxX, 540, 1e-3);
}

TEST_F(ImageTest, UvRectBeyondTheTextureRepeatsIt) {
    image->SetTexture(Blank(10, 40));
    image->SetUvRect({0, 0.75f, 1, 0.5f});  // rows from 3/4 up to 1/4 past the top: two pieces
    const auto& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    // The rectangle spans 0.75 to 1.25 and is split where it crosses 1, giving two quads of four
    // vertices. Without the split, coordinates would leave 0..1 and the picture would depend on
    // how a renderer wraps textures.
    ASSERT_EQ(batches[0].vertices.size(), 8u);
    for (const Vertex& v : batches[0].vertices) {
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // The lower half of the node shows the top quarter of the image (v 0..0.25), the
    // upper half the bottom quarter (v 0.75..1).
    for (const Vertex& v : batches[0].vertices) {
        // Vertices on the seam at y = 960 belong to both pieces, with v at 0 in one and 1 in the
        // other, so the half-pixel margin leaves them out.
        if (v.position.y > 960.5f) {
            EXPECT_LE(v.uv.y, 0.25f + 1e-5f);
        } else if (v.position.y < 959.5f) {
            EXPECT_GE(v.uv.y, 0.75f - 1e-5f);
        }
    }
}

TEST_F(ImageTest, ImagesBoundToAMaterialShowWhatItHoldsAtEachDraw) {
    Node* other = root.CreateChild("other");
    other->SetSize({50, 50});
    auto* second = other->AddComponent<Image>();
    auto material = std::make_shared<Material>();
    const TexturePtr first = Blank(10, 10), later = Blank(20, 20);
    material->texture = first;
    image->SetMaterial(material);
    second->SetMaterial(material);
    const auto& before = Draw();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].texture, first.get());
    EXPECT_EQ(before[1].texture, first.get());

    material->texture = later;  // one change re-skins both, without touching the images
    const auto& after = Draw();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].texture, later.get());
    EXPECT_EQ(after[1].texture, later.get());
    // The native size comes from the texture the material holds now, 20 x 20, not from the 10 x 10
    // one it held when it was bound.
    second->SetNativeSize();
    EXPECT_EQ(other->Size(), (Vec2{20, 20}));

    image->SetTexture(first);  // a texture of its own unbinds it
    EXPECT_EQ(image->GetMaterial(), nullptr);
    // Emptying the material shows that the first image no longer reads it: its batch, the first in
    // tree order, must still carry its own texture.
    material->texture = nullptr;
    const auto& last = Draw();
    EXPECT_EQ(last[0].texture, first.get());
}

TEST_F(ImageTest, NineSliceKeepsTheCorners) {
    image->SetTexture(Blank(30, 30));
    image->SetSliceBorders({10, 10, 10, 10});
    // Centred, the node now covers 390..690 x 930..990. The corners stay 10 pixels square, and the
    // middle stretches to 280 x 40.
    node->SetSize({300, 60});
    const auto& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices.size(), 9u * 4);
    // The top-left corner quad: 10 x 10 pixels showing the texture's first third.
    const Vertex* corner = nullptr;
    for (const Vertex& v : batches[0].vertices)
        if (v.uv.x == 0 && v.uv.y == 0) corner = &v;
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->position.x, 390);
    EXPECT_FLOAT_EQ(corner->position.y, 930);
    bool innerCorner = false;
    // The inner end of that corner lies 10 pixels in, at (400, 940), where u must be 10 / 30.
    // Neighbouring quads meet at this point, so one matching vertex is enough.
    for (const Vertex& v : batches[0].vertices)
        innerCorner |= v.position.x == 400 && v.position.y == 940 && std::abs(v.uv.x - 1.0f / 3) < 1e-5f;
    EXPECT_TRUE(innerCorner);
}

TEST_F(ImageTest, RoundedShapesWithBordersDrawTwoLayers) {
    image->SetShape(ImageShape::RoundedRect, 20);
    image->SetBorder(4, Color::Black());
    const auto& batches = Draw();
    ASSERT_EQ(batches.size(), 2u);
    ASSERT_NE(batches[0].texture, nullptr);
    ASSERT_NE(batches[1].texture, nullptr);
    EXPECT_NE(batches[0].texture, batches[1].texture);
    // The mask is only as wide as two corner radii and a middle of two pixels, 42 in all, yet the
    // batch drawn with it still spans the node's 200 pixels.
    EXPECT_EQ(batches[0].texture->Width(), 2 * 20 + 2);
    EXPECT_EQ(batches[1].vertices[0].color, Color::Black());
    Bounds b = BoundsOf(batches[0]);
    EXPECT_FLOAT_EQ(b.maxX - b.minX, 200);
    // The mask's corner pixel is transparent, its centre opaque.
    const SDL_Surface* mask = batches[0].texture->Surface();
    const auto* px = static_cast<const uint8_t*>(mask->pixels);
    EXPECT_EQ(px[3], 0);
    // Pixel (21, 21) lies in the middle of the 42-pixel mask. With four bytes to a pixel, the
    // added 3 reaches its alpha byte.
    EXPECT_EQ(px[(21 * mask->pitch) + 21 * 4 + 3], 255);
}

TEST_F(ImageTest, GradientRunsTopToBottom) {
    image->SetGradient(Color::White(), Color::Black());
    // The vertices lie on the top and bottom edges, 910 and 1010, so comparing with the centre
    // line at 960 tells the two ends of the gradient apart.
    for (const Vertex& v : Draw()[0].vertices)
        EXPECT_EQ(v.color, v.position.y < 960 ? Color::White() : Color::Black());
}

}  // namespace
}  // namespace engine
