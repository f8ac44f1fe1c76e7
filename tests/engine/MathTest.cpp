/*
 * Checks hex colour parsing, the 2D affine maps and angle normalizing against values worked out by
 * hand. Results of rotation are compared with a tolerance, while simple sums and copied values are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/Math.h"

namespace {

using engine::Affine;
using engine::Color;
using engine::Vec2;

struct HexCase {
    const char* text;
    std::optional<Color> expected;
};

TEST(Color, FromHexAcceptsTheUsualFormsAndRejectsTheRest) {
    // A three-digit form doubles each digit, so a becomes aa. Digits seven and eight give alpha,
    // which is 1 when they are absent.
    const HexCase cases[] = {
        {"#574e45", Color{0x57 / 255.0f, 0x4e / 255.0f, 0x45 / 255.0f, 1.0f}},
        {"FFFFFF", Color{1, 1, 1, 1}},
        {"#00000080", Color{0, 0, 0, 0x80 / 255.0f}},
        {"#f0a", Color{1, 0, 0xaa / 255.0f, 1}},
        {"#12345", std::nullopt},
        {"#gg0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = Color::FromHex(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        // Both sides are empty here, and reading the members below would need a value.
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->r, c.expected->r);
        EXPECT_FLOAT_EQ(got->g, c.expected->g);
        EXPECT_FLOAT_EQ(got->b, c.expected->b);
        EXPECT_FLOAT_EQ(got->a, c.expected->a);
    }
}

TEST(Color, ParseHexFallsBackOnBadText) {
    const Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Color::ParseHex("nonsense", fallback), fallback);
    EXPECT_EQ(Color::ParseHex("#000000", fallback), Color::Black());
}

TEST(Affine, TrsScalesThenRotatesThenTranslates) {
    const Affine m = Affine::TRS({10, 5}, 90.0f, {2, 3});
    const Vec2 p = m.Apply({1, 0});  // scaled to (2,0), rotated to (0,2), moved
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 7.0f, 1e-5f);
    const Vec2 q = m.Apply({0, 1});  // (0,3) rotated to (-3,0)
    EXPECT_NEAR(q.x, 7.0f, 1e-5f);
    EXPECT_NEAR(q.y, 5.0f, 1e-5f);
}

TEST(Affine, InverseUndoesComposedMaps) {
    const Affine m = Affine::TRS({-40, 12}, 33.0f, {1.5f, 0.5f}) * Affine::TRS({3, 4}, -70.0f, {2, 2});
    const Affine inv = m.Inverse();
    // The tolerance is wider than in the test above, since coordinates in the hundreds pass
    // through several rounded products.
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 2}, Vec2{-300, 95.5f}}) {
        const Vec2 back = inv.Apply(m.Apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // Composition order: (a * b)(p) == a(b(p)).
    const Affine a = Affine::TRS({5, 0}, 0.0f, {2, 2});
    const Affine b = Affine::TRS({1, 1}, 0.0f, {1, 1});
    // b moves the origin to (1,1), then a doubles it to (2,2) and adds 5 to x: (7,2). The other
    // order would give (6,1).
    EXPECT_EQ((a * b).Apply({0, 0}), (Vec2{7, 2}));
}

TEST(Affine, DegenerateInverseSendsPointsNowhere) {
    // A zero x scale flattens the plane to a line, so no true inverse exists; the result must be
    // recognizable as not finite.
    const Affine flat = Affine::TRS({0, 0}, 0.0f, {0, 1});
    const Vec2 p = flat.Inverse().Apply({0, 0});
    EXPECT_FALSE(std::isfinite(p.x));
}

TEST(Angles, NormalizeDegreesLandsInHalfOpenRange) {
    // The range excludes -180 and includes 180: -180 gains a full turn, and 540 loses one to give
    // 180.
    const std::pair<float, float> cases[] = {{0, 0},      {180, 180}, {-180, 180}, {190, -170},
                                             {-190, 170}, {720, 0},   {-360, 0},   {540, 180}};
    for (auto [in, out] : cases) EXPECT_NEAR(engine::NormalizeDegrees(in), out, 1e-4f) << in;
}

}  // namespace
