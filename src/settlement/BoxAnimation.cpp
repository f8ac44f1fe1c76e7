/*
 * Builds the treasure box node and the three clips that move it. BuildBox creates four child
 * pictures, and the clips address them by the same names the children are given. The clips are
 * meant to follow one another: Opening ends with the lid, glow and burst in the pose that Open
 * starts from, so the change between them shows no jump. Distances scale with the box size passed
 * in, while times, angles and scale factors are fixed.
 */
#include "settlement/BoxAnimation.h"

#include "engine/Node.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/Assets.h"
#include "engine/gfx/Image.h"
#include "settlement/BoxPanel.h"
#include "ui/Look.h"

namespace settlement {

namespace {

using engine::AnimatedProperty;
using engine::Ease;
using Keys = std::vector<engine::AnimationKey>;

// These names serve both as child node names in BuildBox and as track targets in the clips, so the
// two sides have to use the same constants.
constexpr const char* kBody = "body";
constexpr const char* kLid = "lid";
constexpr const char* kGlow = "glow";
constexpr const char* kBurst = "burst";

// Where the lid rests once thrown open, as fractions of the box size.
constexpr float kLidRestY = 0.40f;
// For a box of size 320 the lid rests at the offset (-19.2, 128). Opening ends on these values and
// Open starts on them, so a change here moves both.
constexpr float kLidRestX = -0.06f;
constexpr float kLidRestTurn = 18.0f;

engine::PartTrack Track(const char* part, AnimatedProperty property, Keys keys) {
    return {part, property, std::move(keys)};
}

// The breath fills 0 to 0.8 s and the shake 0.9 to 1.4 s; the rest of the 1.6 s is a pause before
// the next round. Both movements end where they began, so the loop has no jump.
engine::AnimationClip Idle(const engine::TexturePtr& closed) {
    engine::AnimationClip clip{BoxPanel::kIdle, 1.6f};
    clip.frames.push_back({kBody, {{0, closed}}});
    // A breath, then a little "pick me" shake.
    clip.tracks.push_back(Track(kBody, AnimatedProperty::ScaleY,
                                {{0, 1}, {0.4f, 0.96f, Ease::OutQuad}, {0.8f, 1, Ease::OutQuad}}));
    // Width runs against height: at 0.4 s the body is 0.96 tall and 1.03 wide, so it looks
    // squashed rather than shrunk.
    clip.tracks.push_back(Track(kBody, AnimatedProperty::ScaleX,
                                {{0, 1}, {0.4f, 1.03f, Ease::OutQuad}, {0.8f, 1, Ease::OutQuad}}));
    clip.tracks.push_back(Track(kBody, AnimatedProperty::Rotation,
                                {{0.9f, 0}, {1.0f, -5}, {1.1f, 5}, {1.2f, -4}, {1.3f, 3}, {1.4f, 0}}));
    // A single key at 0 holds the part invisible for the whole clip. The closed picture shows the
    // box with its lid on, so the separate lid must not appear yet.
    for (const char* part : {kLid, kGlow, kBurst})
        clip.tracks.push_back(Track(part, AnimatedProperty::Alpha, {{0, 0}}));
    return clip;
}

// Everything turns on kBurstAt: before it the body strains and squashes, and at it the picture
// changes to the open box while the lid, glow and burst start to move. Moving that time shifts
// these starts together, but the later keys are absolute and must stay after it.
engine::AnimationClip Opening(const engine::TexturePtr& opening, const engine::TexturePtr& open, float size) {
    engine::AnimationClip clip{BoxPanel::kOpening, 0.7f};
    constexpr float kBurstAt = 0.2f;
    clip.frames.push_back({kBody, {{0, opening}, {kBurstAt, open}}});
    // The box strains, then the lid bursts off and the body bounces.
    clip.tracks.push_back(Track(kBody, AnimatedProperty::Rotation,
                                {{0, 0}, {0.05f, -6}, {0.1f, 6}, {0.15f, -4}, {kBurstAt, 0}}));
    clip.tracks.push_back(Track(
        kBody, AnimatedProperty::ScaleY,
        {{0, 1}, {kBurstAt, 0.85f, Ease::OutQuad}, {0.35f, 1.08f, Ease::OutQuad}, {0.5f, 1, Ease::OutQuad}}));
    clip.tracks.push_back(Track(
        kBody, AnimatedProperty::ScaleX,
        {{0, 1}, {kBurstAt, 1.1f, Ease::OutQuad}, {0.35f, 0.96f, Ease::OutQuad}, {0.5f, 1, Ease::OutQuad}}));
    // Two keys 0.01 s apart make the lid appear practically at once, in step with the body's
    // change to the open picture. A longer gap would show a half-faded lid.
    clip.tracks.push_back(Track(kLid, AnimatedProperty::Alpha, {{kBurstAt - 0.01f, 0}, {kBurstAt, 1}}));
    clip.tracks.push_back(
        Track(kLid, AnimatedProperty::PositionY, {{kBurstAt, 0}, {0.45f, kLidRestY * size, Ease::OutBack}}));
    clip.tracks.push_back(
        Track(kLid, AnimatedProperty::PositionX, {{kBurstAt, 0}, {0.45f, kLidRestX * size, Ease::OutQuad}}));
    clip.tracks.push_back(
        Track(kLid, AnimatedProperty::Rotation, {{kBurstAt, 0}, {0.45f, kLidRestTurn, Ease::OutBack}}));
    clip.tracks.push_back(Track(kGlow, AnimatedProperty::Alpha, {{0, 0}, {kBurstAt, 0.3f}, {0.45f, 1}}));
    clip.tracks.push_back(
        Track(kGlow, AnimatedProperty::ScaleX, {{kBurstAt, 0.5f}, {0.5f, 1.15f, Ease::OutBack}}));
    clip.tracks.push_back(
        Track(kGlow, AnimatedProperty::ScaleY, {{kBurstAt, 0.5f}, {0.5f, 1.15f, Ease::OutBack}}));
    // The flash is gone by 0.7 s, the clip's full length, which matches the invisible burst in
    // Open.
    clip.tracks.push_back(Track(kBurst, AnimatedProperty::Alpha, {{kBurstAt, 0}, {0.25f, 1}, {0.7f, 0}}));
    clip.tracks.push_back(
        Track(kBurst, AnimatedProperty::ScaleX, {{kBurstAt, 0.3f}, {0.7f, 1.5f, Ease::OutQuad}}));
    clip.tracks.push_back(
        Track(kBurst, AnimatedProperty::ScaleY, {{kBurstAt, 0.3f}, {0.7f, 1.5f, Ease::OutQuad}}));
    return clip;
}

// Keys for the body cover only its picture, as Opening has already brought its scale back to 1 and
// its rotation to 0 by then. Each moving track other than the glow's turn ends on its starting
// value, so the loop closes.
engine::AnimationClip Open(const engine::TexturePtr& open, float size) {
    constexpr float kLoop = 2.4f;
    engine::AnimationClip clip{BoxPanel::kOpen, kLoop};
    clip.frames.push_back({kBody, {{0, open}}});
    clip.tracks.push_back(Track(kLid, AnimatedProperty::Alpha, {{0, 1}}));
    clip.tracks.push_back(Track(kLid, AnimatedProperty::PositionX, {{0, kLidRestX * size}}));
    clip.tracks.push_back(Track(kLid, AnimatedProperty::Rotation, {{0, kLidRestTurn}}));
    // The lid floats up by 0.04 of the box size and back: for size 320, from 128 to 140.8 at 1.2 s
    // and to 128 again at 2.4 s.
    clip.tracks.push_back(Track(kLid, AnimatedProperty::PositionY,
                                {{0, kLidRestY * size},
                                 {kLoop / 2, (kLidRestY + 0.04f) * size, Ease::OutQuad},
                                 {kLoop, kLidRestY * size, Ease::OutQuad}}));
    // The glow's rays repeat every 30 degrees, so a 30 degree turn loops seamlessly.
    clip.tracks.push_back(Track(kGlow, AnimatedProperty::Rotation, {{0, 0}, {kLoop, -30}}));
    clip.tracks.push_back(Track(kGlow, AnimatedProperty::Alpha, {{0, 1}, {kLoop / 2, 0.8f}, {kLoop, 1}}));
    clip.tracks.push_back(
        Track(kGlow, AnimatedProperty::ScaleX, {{0, 1.15f}, {kLoop / 2, 1.25f}, {kLoop, 1.15f}}));
    clip.tracks.push_back(
        Track(kGlow, AnimatedProperty::ScaleY, {{0, 1.15f}, {kLoop / 2, 1.25f}, {kLoop, 1.15f}}));
    clip.tracks.push_back(Track(kBurst, AnimatedProperty::Alpha, {{0, 0}}));
    return clip;
}

}  // namespace

// The returned box is a child of parent, already posed as closed. Playing the clips is left to the
// caller.
engine::Node* BuildBox(engine::Node* parent, std::string name, float size, engine::Assets& assets) {
    engine::Node* box = parent->CreateChild(std::move(name));
    box->SetSize({size, size});
    // Evaluated left to right in float, so nothing is truncated: a size of 160 gives a glow of 210
    // and a burst of 240. Grouping 420 / 320 first would be integer division and give 1.
    const float glow = size * 420 / 320;
    const float burst = size * 480 / 320;
    ui::look::Picture(box, kGlow, "Sprites/Box/box_glow", assets, {glow, glow})
        ->SetLocalPosition({0, size * 0.12f});
    ui::look::Picture(box, kBody, "Sprites/Box/box_closed", assets, {size, size});
    ui::look::Picture(box, kLid, "Sprites/Box/box_lid", assets, {size, size});
    ui::look::Picture(box, kBurst, "Sprites/Box/box_burst", assets, {burst, burst})
        ->SetLocalPosition({0, size * 0.1f});

    // The animation sits on the box node itself, the parent of the four parts its tracks name.
    auto* animation = box->AddComponent<engine::Animation>();
    const engine::TexturePtr closed = assets.GetTexture("Sprites/Box/box_closed");
    const engine::TexturePtr open = assets.GetTexture("Sprites/Box/box_open");
    animation->AddClip(Idle(closed));
    animation->AddClip(Opening(assets.GetTexture("Sprites/Box/box_opening"), open, size));
    animation->AddClip(Open(open, size));
    // The pictures are created with the lid, glow and burst showing. Sampling the first idle frame
    // hides them, so the box looks closed even before a clip is played.
    animation->Sample(BoxPanel::kIdle, 0);
    return box;
}

}  // namespace settlement
