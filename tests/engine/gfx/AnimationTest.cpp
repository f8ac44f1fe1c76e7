#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/SteppedWorld.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/Image.h"

namespace engine {
namespace {

TexturePtr Blank(int w) {
    return Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, w, 4, 32, SDL_PIXELFORMAT_RGBA32));
}

// A box with a lid and a body picture; clip "open" lifts the lid with a bounce of the
// whole box and switches the body's picture halfway; "idle" wiggles the box.
class AnimationTest : public SteppedWorldTest {
  protected:
    AnimationTest() {
        box = world.Root().CreateChild("box");
        lid = box->CreateChild("lid");
        body = box->CreateChild("body")->CreateChild("picture");
        body->AddComponent<Image>();
        anim = box->AddComponent<Animation>();

        AnimationClip open{"open", 1.0f};
        open.tracks.push_back({"lid", AnimatedProperty::PositionY, {{0.25f, 0}, {0.75f, 100}}});
        open.tracks.push_back({"", AnimatedProperty::ScaleY, {{0, 1}, {0.5f, 0.5f, Ease::InQuad}, {1, 1}}});
        open.tracks.push_back({"missing", AnimatedProperty::Alpha, {{0, 0}, {1, 1}}});
        open.frames.push_back({"picture", {{0, closed}, {0.5f, opened}}});
        anim->AddClip(std::move(open));

        AnimationClip idle{"idle", 0.5f};
        idle.tracks.push_back({"", AnimatedProperty::Rotation, {{0, 0}, {0.25f, 10}, {0.5f, 0}}});
        anim->AddClip(std::move(idle));
    }

    Node* box = nullptr;
    Node* lid = nullptr;
    Node* body = nullptr;
    Animation* anim = nullptr;
    TexturePtr closed = Blank(1);
    TexturePtr opened = Blank(2);
};

// The pictures a clip switches are looked up with its parts, so one added or replaced while
// the clip runs must be the one it sets from then on.
TEST_F(AnimationTest, APictureAddedOrReplacedMidClipGetsTheFrames) {
    AnimationClip blink{"blink", 1.0f};
    blink.frames.push_back({"lid", {{0, closed}, {0.5f, opened}}});
    anim->AddClip(std::move(blink));
    anim->Sample("blink", 0.75f);  // the lid has no picture yet: nothing to set
    auto* first = lid->AddComponent<Image>();
    anim->Sample("blink", 0.75f);
    EXPECT_EQ(first->GetTexture(), opened);
    lid->DestroyComponent(first);
    auto* second = lid->AddComponent<Image>();
    anim->Sample("blink", 0.25f);
    EXPECT_EQ(second->GetTexture(), closed);
}

TEST_F(AnimationTest, KeysHoldOutsideTheirSpanAndEaseTowardsEachKey) {
    struct Case {
        float time;
        float lidY, boxScaleY;
        bool open;
    };
    // In-quad from 1 to 0.5: a quarter of the way at half the span.
    for (const Case& c : {Case{0, 0, 1, false}, Case{0.25f, 0, 0.875f, false}, Case{0.5f, 50, 0.5f, true},
                          Case{0.75f, 100, 0.75f, true}, Case{2, 100, 1, true}}) {
        anim->Sample("open", c.time);
        EXPECT_FLOAT_EQ(lid->LocalPosition().y, c.lidY) << "t=" << c.time;
        EXPECT_FLOAT_EQ(box->LocalScale().y, c.boxScaleY) << "t=" << c.time;
        EXPECT_EQ(body->GetComponent<Image>()->GetTexture(), c.open ? opened : closed) << "t=" << c.time;
    }
    EXPECT_FLOAT_EQ(box->LocalScale().x, 1) << "only the animated axis moves";
}

TEST_F(AnimationTest, ASingleRunEndsOnItsLastMomentAndCompletesOnce) {
    int completed = 0;
    ASSERT_TRUE(anim->Play("open", false, [&] {
        ++completed;
        anim->Play("idle", true);
    }));
    EXPECT_EQ(body->GetComponent<Image>()->GetTexture(), closed) << "the first moment shows at once";
    Run(0.875f);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(lid->LocalPosition().y, 100);
    Run(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(anim->Current(), "idle");
    EXPECT_TRUE(anim->IsLooping());

    // The loop wraps and never completes; the lid keeps what "open" left.
    Run(0.5f);
    EXPECT_FLOAT_EQ(box->LocalRotation(), 5) << "0.125 s into the second run of 0.5 s";
    Run(5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(lid->LocalPosition().y, 100);
}

TEST_F(AnimationTest, AnotherClipOrStopDropsThePendingCallback) {
    int completed = 0;
    anim->Play("open", false, [&] { ++completed; });
    Run(0.5f);
    anim->Play("idle", false);
    Run(2);
    EXPECT_EQ(completed, 0);

    anim->Play("open", false, [&] { ++completed; });
    anim->Stop();
    Run(2);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(anim->IsPlaying());

    EXPECT_FALSE(anim->Play("nope", true)) << "an unknown clip is refused";
    EXPECT_EQ(anim->Current(), "open");
}

TEST_F(AnimationTest, ADestroyedBoxNeverCallsBack) {
    int completed = 0;
    anim->Play("open", false, [&] { ++completed; });
    box->Destroy();
    Run(2);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace engine
