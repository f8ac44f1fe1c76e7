// An opened treasure box's lid comes to rest, and bobs, inside the box panel's content area:
// never over the panel's frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/gfx/Animation.h"
#include "engine/gfx/Image.h"
#include "flow/FlowRig.h"
#include "flow/InkRect.h"
#include "settlement/BoxPanel.h"
#include "settlement/SettlementSetup.h"

namespace {

// Documented for the pop-up frame picture: content stays this far inside its edges.
constexpr float kFrameInset = 32;

// The box, in the picture's pixels (y down), that holds its visible pixels.
SDL_Rect OpaqueBox(SDL_Surface& surface) {
    int left = surface.w, top = surface.h, right = -1, bottom = -1;
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface.format, &r, &g, &b, &a);
            if (a == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(&surface);
    return {left, top, right - left + 1, bottom - top + 1};
}

// The world box of what a picture node shows, turned and lifted as it is.
engine::Rect ShownRect(const engine::Node& node) {
    const engine::TexturePtr& texture = node.GetComponent<engine::Image>()->GetTexture();
    SDL_Surface* surface = texture ? texture->Surface() : nullptr;
    if (!surface) return {};
    const SDL_Rect ink = OpaqueBox(*surface);
    const engine::Rect r = node.LocalRect();
    const float sx = r.w / surface->w, sy = r.h / surface->h;
    const engine::Rect local{r.x + ink.x * sx, r.y + r.h - (ink.y + ink.h) * sy, ink.w * sx, ink.h * sy};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (engine::Vec2 corner :
         {engine::Vec2{local.x, local.y}, engine::Vec2{local.x + local.w, local.y},
          engine::Vec2{local.x, local.y + local.h}, engine::Vec2{local.x + local.w, local.y + local.h}}) {
        const engine::Vec2 p = node.TransformPoint(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

class BoxLidTest : public flowtest::FlowRig {
  protected:
    // The built data: the pictures' pixels.
    BoxLidTest() : FlowRig(BP_DATA_DIR) {}
    void InstallPanels() override { settlement::InstallSettlement(assets_); }
};

TEST_F(BoxLidTest, AnOpenedLidRestsInsideThePanelsFrame) {
    StartAt(3);
    ui_.OpenUI(ui::QUITYPE::BoxPanel);
    auto* panel = dynamic_cast<settlement::BoxPanel*>(ui_.Loaded(ui::QUITYPE::BoxPanel));
    ASSERT_NE(panel, nullptr);
    Run(1.0f);
    const engine::Rect frame = flowtest::WorldRect(*panel->bg);
    const engine::Rect content{frame.x + kFrameInset, frame.y + kFrameInset, frame.w - 2 * kFrameInset,
                               frame.h - 2 * kFrameInset};
    for (size_t i = 0; i < panel->boxSkeletons.size(); ++i) {
        engine::Node* box = panel->boxSkeletons[i];
        engine::Node* lid = box->FindDescendant("lid", true);
        ASSERT_NE(lid, nullptr);
        auto* animation = box->GetComponent<engine::Animation>();
        // Over the open loop: the rest pose and the top of its bob.
        for (float t = 0; t <= 2.4f; t += 0.1f) {
            animation->Sample(settlement::BoxPanel::kOpen, t);
            const engine::Rect shown = ShownRect(*lid);
            SCOPED_TRACE("box " + std::to_string(i) + " at " + std::to_string(t) + " s");
            ASSERT_GT(shown.w, 0) << "the lid picture has pixels";
            EXPECT_GE(shown.x, content.x);
            EXPECT_LE(shown.x + shown.w, content.x + content.w);
            EXPECT_GE(shown.y, content.y);
            EXPECT_LE(shown.y + shown.h, content.y + content.h);
        }
    }
}

}  // namespace
