/*
 * Checks how a frame's draws are merged into batches while their painting order is kept. Most
 * cases go through a small text notation that Batch replays into a batcher and turns back into
 * strings, so one table row holds both a frame and its expected result. The last test looks
 * directly at the merged vertices, indices and texture coordinates, and at the state after Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/DrawBatcher.h"

namespace engine {
namespace {

// A 10 by 10 square with texture coordinates 0..1 at its corners. The indices split it along the
// diagonal from corner 0 to corner 2, giving 6 indices per quad.
const Vertex kQuad[] = {{{0, 0}, Color::White(), {0, 0}},
                        {{10, 0}, Color::White(), {1, 0}},
                        {{10, 10}, Color::White(), {1, 1}},
                        {{0, 10}, Color::White(), {0, 1}}};
const int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

// A frame's draws written as a line: "A" draws texture A (quads), "-" plain colour, "c1" /
// "c2" set a clip, "c0" removes it, "e" is a draw without triangles. The batches come back as
// "texture:clip:quads".
std::vector<std::string> Batch(const std::string& frame) {
    // Their addresses serve as texture identities, and both hold 0, so telling A from B depends on
    // comparing pointers and not the values behind them.
    static const int a = 0, b = 0;
    const ClipRect c1{0, 0, 100, 100}, c2{50, 50, 10, 10};
    DrawBatcher batcher;
    for (size_t i = 0; i < frame.size(); ++i) {
        switch (frame[i]) {
            case 'A':
                batcher.Add(&a, kQuad, kQuadIndices);
                break;
            case 'B':
                batcher.Add(&b, kQuad, kQuadIndices);
                break;
            case '-':
                batcher.Add(nullptr, kQuad, kQuadIndices);
                break;
            case 'e':
                batcher.Add(&a, kQuad, {});
                break;
            case 'c': {
                // Takes the digit after 'c' as well, so the loop does not see it as a draw. A 'c'
                // must therefore be followed by a digit; anything but 0 or 1 means c2.
                const char which = frame[++i];
                batcher.SetClip(which == '0' ? std::nullopt
                                             : std::optional<ClipRect>(which == '1' ? c1 : c2));
                break;
            }
        }
    }
    std::vector<std::string> out;
    for (const DrawBatcher::Batch& batch : batcher.Batches()) {
        const std::string texture = batch.texture == &a ? "A" : batch.texture == &b ? "B" : "-";
        const std::string clip = !batch.clip ? "0" : *batch.clip == c1 ? "1" : "2";
        // Six indices make one quad, so a batch of 18 indices is written as 3.
        out.push_back(texture + ":" + clip + ":" + std::to_string(batch.indices.size() / 6));
    }
    return out;
}

TEST(DrawBatcherTest, OnlyNeighboursWithTheSameTextureAndClipJoin) {
    struct Case {
        std::string frame;
        std::vector<std::string> batches;
    };
    // The expected clip digit is the one in force when the draw was added, not the last one set:
    // in "Ac1Ac0A" the middle draw keeps clip 1 and splits the two unclipped ones.
    const Case cases[] = {
        {"AAA", {"A:0:3"}},
        {"AABA", {"A:0:2", "B:0:1", "A:0:1"}},  // the last A must stay above B
        {"A-A--", {"A:0:1", "-:0:1", "A:0:1", "-:0:2"}},
        {"Ac1Ac0A", {"A:0:1", "A:1:1", "A:0:1"}},
        {"c1Ac2Ac1A", {"A:1:1", "A:2:1", "A:1:1"}},
        {"c1Ac1A", {"A:1:2"}},  // setting the same clip again changes nothing
        {"Ac1c0A", {"A:0:2"}},  // a clip set and removed with nothing drawn under it
        {"AeA", {"A:0:2"}},     // a draw without triangles does not end the run
        {"c1BAc0BA", {"B:1:1", "A:1:1", "B:0:1", "A:0:1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Batch(c.frame), c.batches) << c.frame;
}

TEST(DrawBatcherTest, JoinedDrawsKeepTheirOwnVerticesAndMapTheirTextureCoordinates) {
    const int texture = 0;
    DrawBatcher batcher;
    batcher.Add(&texture, kQuad, kQuadIndices);
    const Vertex triangle[] = {{{1, 2}, {0.5f, 0.25f, 0.125f, 1}, {0, 0}},
                               {{3, 4}, Color::White(), {1, 0}},
                               {{5, 6}, Color::White(), {1, 1}}};
    const int triangleIndices[] = {2, 1, 0};
    // The map moves and scales this draw's coordinates: (0, 0) becomes (0.5, 0.25), and (1, 1)
    // becomes (0.5 + 0.25, 0.25 + 0.5) = (0.75, 0.75).
    batcher.Add(&texture, triangle, triangleIndices, UvMap{0.5f, 0.25f, 0.25f, 0.5f});
    ASSERT_EQ(batcher.Batches().size(), 1u);
    const DrawBatcher::Batch& batch = batcher.Batches()[0];
    // The quad already put 4 vertices in the batch, so the triangle's indices 2, 1, 0 are shifted
    // to 6, 5, 4. Without the shift they would draw corners of the quad.
    EXPECT_EQ(batch.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 6, 5, 4}));
    ASSERT_EQ(batch.vertices.size(), 7u);
    EXPECT_EQ(batch.vertices[2].uv.x, 1) << "the first draw's coordinates are as given";
    EXPECT_EQ(batch.vertices[4].position.x, 1);
    EXPECT_EQ(batch.vertices[4].color, triangle[0].color);
    EXPECT_FLOAT_EQ(batch.vertices[4].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(batch.vertices[4].uv.y, 0.25f);
    EXPECT_FLOAT_EQ(batch.vertices[6].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(batch.vertices[6].uv.y, 0.75f);

    batcher.Clear();
    EXPECT_TRUE(batcher.Batches().empty());
    // The same indices come out unshifted this time, which shows that Clear dropped the old
    // vertices too and numbering restarts at 0.
    batcher.Add(&texture, triangle, triangleIndices);
    ASSERT_EQ(batcher.Batches().size(), 1u);
    EXPECT_EQ(batcher.Batches()[0].indices, (std::vector<int>{2, 1, 0})) << "a new frame starts afresh";
}

}  // namespace
}  // namespace engine
