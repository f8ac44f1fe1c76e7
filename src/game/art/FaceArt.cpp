/*
 * Draws the emoji faces from shared parts and hands them out as a happy and a sad set. Draw paints
 * the head first, then the eyes, cheeks, brows, mouth and tears that the chosen face needs, since
 * later fills cover earlier ones. FaceTexture keeps each result by face, so a face in use again is
 * not redrawn. The parts share the ink and mouth colours and sit symmetrically about x = 128, the
 * head's centre.
 */
#include <algorithm>
#include <map>

#include "game/art/Art.h"
#include "game/art/Canvas.h"

namespace game::art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{128, 124};
constexpr float kRadius = 110;
constexpr Color kInk{0.29f, 0.17f, 0.09f, 1};
constexpr Color kMouth{0.56f, 0.16f, 0.11f, 1};
constexpr Color kTongue{1.0f, 0.44f, 0.49f, 1};
constexpr Color kTear{0.36f, 0.75f, 1.0f, 0.95f};
constexpr Color kWhite{1, 1, 1, 1};

void Head(Canvas& c) {
    // The ground shadow spans y 244 to 264, while the head ends at 124 + 110 = 234, so the face
    // seems to hover above it.
    c.Fill([](Vec2 p) { return Ellipse(p, {128, 254}, {86, 10}); }, Color{0, 0, 0, 0.18f}, 6);
    auto head = [](Vec2 p) { return Circle(p, kCentre, kRadius); };
    c.Fill(head, VerticalRamp({1.0f, 0.89f, 0.42f, 1}, {1.0f, 0.70f, 0.20f, 1}, 14, 234));
    c.Outline(head, 6, {0.88f, 0.54f, 0.12f, 1});
    c.Fill([](Vec2 p) { return Ellipse(p, {98, 62}, {48, 24}); }, Color{1, 1, 1, 0.35f}, 3);
}

void OpenEyes(Canvas& c, float y, Vec2 radii) {
    for (float x : {92.0f, 164.0f}) {
        c.Fill([=](Vec2 p) { return Ellipse(p, {x, y}, radii); }, kInk);
        // The glint moves 4 pixels right in both eyes instead of being mirrored, so both seem lit
        // from the same side.
        c.Fill([=](Vec2 p) { return Circle(p, {x + 4, y - radii.y * 0.4f}, radii.x * 0.38f); }, kWhite);
    }
}

// Upward arcs, the eyes of a laughing or crying face.
void ClosedEyes(Canvas& c, float y) {
    // Angles run clockwise with 90 pointing down, so 200 to 340 passes through 270, the top: the
    // arc peaks 16 pixels above y.
    for (float x : {92.0f, 164.0f}) c.Fill([=](Vec2 p) { return Arc(p, {x, y}, 16, 200, 340, 5); }, kInk);
}

void Cheeks(Canvas& c) {
    for (float x : {64.0f, 192.0f}) {
        c.Fill([=](Vec2 p) { return Ellipse(p, {x, 150}, {18, 11}); }, Color{1.0f, 0.45f, 0.52f, 0.45f}, 3);
    }
}

// Brows with raised inner ends.
void WorriedBrows(Canvas& c) {
    // The inner ends, x = 108 and 148, lie 12 pixels higher than the outer ones.
    c.Fill([](Vec2 p) { return Capsule(p, {72, 86}, {108, 74}, 4.5f); }, kInk);
    c.Fill([](Vec2 p) { return Capsule(p, {184, 86}, {148, 74}, 4.5f); }, kInk);
}

// An open mouth: the half-disc below (or above) the line y = cy.
void OpenMouth(Canvas& c, float cy, float radius, bool smiling) {
    auto mouth = [=](Vec2 p) {
        // max cuts the disc with a half-plane: cy - p.y is negative below the line, p.y - cy above
        // it.
        return std::max(Circle(p, {128, cy}, radius), smiling ? cy - p.y : p.y - cy);
    };
    c.Fill(mouth, kMouth);
    if (smiling) {
        // The teeth are the mouth's top 12 pixels. Reusing the mouth's distance keeps them within
        // its curve.
        c.Fill([=](Vec2 p) { return std::max(mouth(p), p.y - (cy + 12)); }, kWhite);
        c.Fill(
            [=](Vec2 p) {
                // A circle centred on the mouth's lowest point and clipped to the mouth. For a
                // mouth at cy = 146 with radius 52, the tongue fills y 172 to 198.
                return std::max(mouth(p), Circle(p, {128, cy + radius}, radius * 0.5f));
            },
            kTongue);
    }
}

void Tear(Canvas& c, float x, float y) {
    auto drop = [=](Vec2 p) {
        // A thin stem from y joined to a round bulb centred 14 pixels lower, giving a pointed
        // drop.
        return std::min(Circle(p, {x, y + 14}, 10), Capsule(p, {x, y}, {x, y + 10}, 4));
    };
    c.Fill(drop, kTear);
    c.Fill([=](Vec2 p) { return Circle(p, {x - 3, y + 11}, 3); }, Color{1, 1, 1, 0.8f});
}

engine::TexturePtr Draw(Face face) {
    Canvas c(256, 272);
    Head(c);
    switch (face) {
        case Face::Grin:
            OpenEyes(c, 104, {13, 19});
            Cheeks(c);
            OpenMouth(c, 146, 52, true);
            break;
        case Face::Laugh:
            ClosedEyes(c, 112);
            Cheeks(c);
            OpenMouth(c, 142, 56, true);
            break;
        case Face::Smile:
            OpenEyes(c, 106, {12, 18});
            Cheeks(c);
            // This sweep passes through 90, the bottom of the circle, so it curves up at the ends;
            // the sad mouth passes through 270 and curves down.
            c.Fill([](Vec2 p) { return Arc(p, {128, 138}, 52, 25, 155, 7); }, kMouth);
            break;
        case Face::Sad:
            WorriedBrows(c);
            OpenEyes(c, 114, {12, 16});
            c.Fill([](Vec2 p) { return Arc(p, {128, 212}, 46, 235, 305, 7); }, kMouth);
            Tear(c, 80, 134);
            break;
        case Face::Cry:
            WorriedBrows(c);
            ClosedEyes(c, 124);
            OpenMouth(c, 198, 36, false);
            Tear(c, 76, 132);
            Tear(c, 180, 132);
            break;
        case Face::Worried:
            WorriedBrows(c);
            OpenEyes(c, 114, {11, 15});
            c.Fill([](Vec2 p) { return Capsule(p, {100, 176}, {156, 170}, 6); }, kMouth);
            break;
    }
    return c.ToTexture();
}

}  // namespace

engine::TexturePtr FaceTexture(Face face) {
    static std::map<Face, engine::TexturePtr> cache;
    engine::TexturePtr& texture = cache[face];
    // operator[] inserts an empty pointer for a new face, so a missing texture and one that failed
    // to draw are both drawn here.
    if (!texture) texture = Draw(face);
    return texture;
}

std::vector<engine::TexturePtr> HappyFaces() {
    return {FaceTexture(Face::Grin), FaceTexture(Face::Laugh), FaceTexture(Face::Smile)};
}

std::vector<engine::TexturePtr> SadFaces() {
    return {FaceTexture(Face::Sad), FaceTexture(Face::Cry), FaceTexture(Face::Worried)};
}

}  // namespace game::art
