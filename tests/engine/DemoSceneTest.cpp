// A small board scene driven the way the puzzle drives the engine: blocks that join a
// stroke on pointer enter, pop with a chained zoom tween and guard the start block with
// a step-wise routine. It checks that the pieces work together frame by frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/World.h"

namespace {

using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

class DemoBlock;
using Stroke = std::vector<DemoBlock*>;

class DemoBlock : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    DemoBlock(Stroke& stroke, int row, int col, bool start)
        : stroke_(stroke), row_(row), col_(col), start_(start) {}

    std::string Cell() const { return std::to_string(row_) + std::to_string(col_); }

    void OnPointerEnter(const PointerEvent&) override {
        if (stroke_.empty()) {
            if (start_) Join();
            return;
        }
        for (size_t i = 0; i < stroke_.size(); ++i) {
            if (stroke_[i] == this) {
                stroke_.resize(i + 1);  // cut back to this block
                return;
            }
        }
        const DemoBlock* end = stroke_.back();
        if (std::abs(end->row_ - row_) + std::abs(end->col_ - col_) == 1) Join();
    }

    void OnPointerDown(const PointerEvent&) override {
        if (start_) GetWorld()->Routines().Start(GetNode(), ReleaseGuard());
    }

    void OnPointerUp(const PointerEvent&) override {
        // A tap on the start block that lasted the guard time cancels the stroke.
        if (start_ && clear_ && stroke_.size() == 1) stroke_.clear();
    }

  private:
    void Join() {
        stroke_.push_back(this);
        auto& tweens = GetWorld()->Tweens();
        const engine::NodeHandle self = GetNode()->Handle();
        tweens.Scale(GetNode(), 1.1f, 0.1f).SetEase(engine::Ease::OutQuad).OnComplete([&tweens, self] {
            if (Node* n = self.Get()) tweens.Scale(n, 1.0f, 0.05f).SetEase(engine::Ease::InQuad);
        });
    }

    engine::Routine ReleaseGuard() {
        clear_ = false;
        co_await engine::Wait(0.2f);
        clear_ = true;
    }

    Stroke& stroke_;
    int row_;
    int col_;
    bool start_;
    bool clear_ = true;
};

class DemoScene : public ::testing::Test {
  protected:
    DemoScene() {
        board = world.Root().CreateChild("board");
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                Node* cell = board->CreateChild("cell");
                cell->SetLocalPosition(Centre(r, c));
                cell->SetSize({80, 80});  // 20-unit gaps between cells
                cell->SetRaycastTarget(true);
                cell->AddComponent<DemoBlock>(stroke, r, c, r == 0 && c == 0);
            }
        }
    }

    static Vec2 Centre(int row, int col) { return {col * 100.0f, -row * 100.0f}; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0f / 60.0f);
    }

    std::vector<std::string> Cells() const {
        std::vector<std::string> cells;
        for (const DemoBlock* b : stroke) cells.push_back(b->Cell());
        return cells;
    }

    Stroke stroke;
    engine::Loom loom;
    engine::World world{loom};
    engine::EventSystem& events = world.Events();
    Node* board = nullptr;
};

TEST_F(DemoScene, OneSwipeJoinsEveryBlockOnThePathAndEachZoomSettles) {
    events.PointerDown(0, engine::PointerKind::Touch, Centre(0, 0));
    events.PointerMove(0, Centre(0, 2));  // 00 -> 01 -> 02 in one sample
    events.PointerMove(0, Centre(2, 2));  // 12, 22
    Frames(1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"00", "01", "02", "12", "22"}));
    EXPECT_GT(board->Child(8)->LocalScale().x, 1.0f);  // popping
    Frames(12);                                        // 0.1 s up, 0.05 s down, a frame apart
    for (size_t i = 0; i < board->ChildCount(); ++i) EXPECT_FLOAT_EQ(board->Child(i)->LocalScale().x, 1.0f);
    events.PointerUp(0, Centre(2, 2));
    Frames(1);
    EXPECT_EQ(stroke.size(), 5u);
}

TEST_F(DemoScene, MovingBackCutsTheStrokeAndFarBlocksAreRefused) {
    events.PointerDown(0, engine::PointerKind::Touch, Centre(0, 0));
    events.PointerMove(0, Centre(0, 2));
    events.PointerMove(0, Centre(0, 1));  // back onto 01
    Frames(1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"00", "01"}));
    events.PointerMove(0, Centre(1, 0));  // through the gap at the corner into 10: not next to 01
    Frames(1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"00", "01"}));
    events.PointerMove(0, Centre(0, 0));  // back to the start: cut to it
    Frames(1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"00"}));
}

TEST_F(DemoScene, StartBlockTapCancelsOnlyAfterTheReleaseGuard) {
    events.PointerDown(0, engine::PointerKind::Touch, Centre(0, 0));
    Frames(6);  // 0.1 s: guard still up
    events.PointerUp(0, Centre(0, 0));
    Frames(1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"00"}));

    events.PointerDown(0, engine::PointerKind::Touch, Centre(0, 0));
    Frames(15);  // 0.25 s
    events.PointerUp(0, Centre(0, 0));
    Frames(1);
    EXPECT_TRUE(stroke.empty());
}

TEST_F(DemoScene, DestroyingTheBoardMidAnimationStopsEverythingSafely) {
    events.PointerDown(0, engine::PointerKind::Touch, Centre(0, 0));
    events.PointerMove(0, Centre(0, 2));
    Frames(2);
    EXPECT_GT(world.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
    board->Destroy();
    stroke.clear();
    events.PointerMove(0, Centre(1, 2));
    events.PointerUp(0, Centre(1, 2));
    Frames(30);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    EXPECT_TRUE(stroke.empty());
}

}  // namespace
