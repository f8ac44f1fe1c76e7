/*
 * Builds small node trees, renders them into a NullRenderer and reads back the recorded batches,
 * whose order, width and clip show what RenderScene drew. The mask test also sends pointer
 * positions through an EventSystem on the same tree, so drawing and hit testing are held to the
 * same clipping.
 */
#include <gtest/gtest.h>

#include "engine/EventSystem.h"
#include "engine/Node.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/RectMask.h"
#include "engine/gfx/SceneRenderer.h"

namespace engine {
namespace {

Node* AddImage(Node& parent, const std::string& name, Vec2 size, Vec2 position = {}) {
    Node* n = parent.CreateChild(name);
    n->SetSize(size);
    n->SetLocalPosition(position);
    n->AddComponent<Image>();
    return n;
}

TEST(SceneRendererTest, DrawsParentsFirstAndSkipsInactiveOrDisabled) {
    Node root("root");
    Node* a = AddImage(root, "a", {10, 10});
    AddImage(*a, "a1", {20, 20});
    Node* b = AddImage(root, "b", {30, 30});
    AddImage(*b, "hiddenChild", {40, 40})->SetActive(false);
    AddImage(root, "off", {50, 50})->GetComponent<Image>()->SetEnabled(false);
    NullRenderer r;
    RenderScene(root, r, Color::Black());
    EXPECT_EQ(r.ClearColor(), Color::Black());
    ASSERT_EQ(r.Batches().size(), 3u);
    // Each image has its own width, so the width tells which node a batch came from: 10, 20, 30
    // means a, its child a1, then b.
    auto width = [&](size_t i) {
        return r.Batches()[i].vertices[1].position.x - r.Batches()[i].vertices[0].position.x;
    };
    EXPECT_FLOAT_EQ(width(0), 10);
    EXPECT_FLOAT_EQ(width(1), 20);
    EXPECT_FLOAT_EQ(width(2), 30);
}

TEST(SceneRendererTest, MasksClipTheirChildrenAndNest) {
    Node root("root");
    Node* outer = AddImage(root, "outer", {400, 400});
    outer->AddComponent<RectMask>();
    Node* inner = AddImage(*outer, "inner", {400, 100}, {300, 0});
    inner->AddComponent<RectMask>();
    AddImage(*inner, "content", {1000, 1000});
    AddImage(root, "after", {10, 10});
    NullRenderer r;
    RenderScene(root, r, Color::White());
    const auto& batches = r.Batches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].clip.has_value()) << "a mask does not clip its own image";
    ASSERT_TRUE(batches[1].clip.has_value());
    // Outer is 400 x 400 centred on the 1080 x 1920 canvas: 540 - 200 = 340 and 960 - 200 = 760.
    EXPECT_EQ(*batches[1].clip, (ClipRect{340, 760, 400, 400}));
    // The inner mask sticks out to the right: only the overlap stays visible.
    ASSERT_TRUE(batches[2].clip.has_value());
    // Inner spans x 640 to 1040 and outer ends at 740, which leaves 100 of its 400 width.
    EXPECT_EQ(*batches[2].clip, (ClipRect{640, 910, 100, 100}));
    EXPECT_FALSE(batches[3].clip.has_value());

    // Pointer hits are clipped the same way.
    Node* content = inner->Find("content");
    content->SetRaycastTarget(true);
    EventSystem events(root);
    // Raycast points count from the canvas centre, so x 150 is 690 in clip coordinates, within the
    // overlap of 640 to 740. Content covers all three points, so only the masks can turn the next
    // two into misses.
    EXPECT_EQ(events.Raycast({150, 0}), content);
    EXPECT_EQ(events.Raycast({450, 0}), nullptr) << "outside the outer mask";
    EXPECT_EQ(events.Raycast({150, 100}), nullptr) << "outside the inner mask";
}

}  // namespace
}  // namespace engine
