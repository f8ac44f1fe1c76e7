/*
 * Checks how a page is divided into rows of rectangles, first with small traced layouts and then
 * with a long random run. Places returned by Allocate are handed back unchanged to Free, and an
 * empty result means that nothing fits. The exact coordinates expected in the first two tests fix
 * the row policy; the random test checks what must hold under any policy.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/gfx/AtlasPacker.h"

namespace engine {
namespace {

using Place = AtlasPacker::Place;

// Right and bottom edges are exclusive, so touching places do not overlap: with x 0 and width 40
// beside x 40, the test 40 < 40 is false.
bool Overlap(const Place& a, const Place& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasPackerTest, RowsAreSharedByTheirHeightAndGivenBackWhenEmptied) {
    AtlasPacker packer(100, 100);
    const auto a = packer.Allocate(40, 20), b = packer.Allocate(40, 18), c = packer.Allocate(30, 8);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, (Place{0, 0, 40, 20}));
    EXPECT_EQ(*b, (Place{40, 0, 40, 18})) << "about the same height: the same row";
    EXPECT_EQ(*c, (Place{0, 32, 30, 8})) << "much lower: a row of its own, not the rest of a tall one";
    // The first row has used 80 of 100, too little for 30 more. The second starts at 32 and is 8
    // high, so the next row begins at 40.
    EXPECT_EQ(packer.Allocate(30, 20)->y, 40) << "no room left in the first row";

    packer.Free(*a);
    EXPECT_EQ(*packer.Allocate(30, 20), (Place{0, 0, 30, 20})) << "a freed span is used again";
    EXPECT_FALSE(packer.Allocate(101, 1)) << "wider than the page";
    // The last row starts at 40 and holds a picture 20 high, so at most 40 of the page height
    // remains.
    EXPECT_FALSE(packer.Allocate(10, 60)) << "taller than what is left";
}

TEST(AtlasPackerTest, AnEmptiedRowTakesAnyLowerHeightAndTheTopRowsGiveTheirsBack) {
    AtlasPacker packer(64, 128);
    const auto tall = packer.Allocate(64, 40), low = packer.Allocate(64, 20);
    ASSERT_TRUE(tall && low);
    packer.Free(*tall);
    EXPECT_EQ(*packer.Allocate(10, 4), (Place{0, 0, 10, 4})) << "the empty row is used for a low picture";
    packer.Free(*low);
    packer.Free(Place{0, 0, 10, 4});
    EXPECT_TRUE(packer.Empty());
    EXPECT_EQ(*packer.Allocate(64, 128), (Place{0, 0, 64, 128})) << "the whole height is free again";
}

// Many pictures of mixed sizes come and go: every place lies inside the page and apart from
// every other live place, and once all are gone the page is empty.
TEST(AtlasPackerTest, PlacesStayInsideThePageAndNeverOverlap) {
    AtlasPacker packer(256, 256);
    // A fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<Place> live;
    int refused = 0;
    for (int step = 0; step < 4000; ++step) {
        // About one step in three frees a random live place; the others ask for 1..90 by 1..60, so
        // the page tends to fill up.
        if (!live.empty() && random() % 3 == 0) {
            const size_t i = random() % live.size();
            packer.Free(live[i]);
            live.erase(live.begin() + static_cast<long>(i));
            continue;
        }
        const int w = 1 + static_cast<int>(random() % 90), h = 1 + static_cast<int>(random() % 60);
        const auto place = packer.Allocate(w, h);
        if (!place) {
            ++refused;
            continue;
        }
        ASSERT_EQ(place->w, w);
        ASSERT_EQ(place->h, h);
        ASSERT_TRUE(place->x >= 0 && place->y >= 0 && place->x + w <= 256 && place->y + h <= 256);
        for (const Place& other : live) ASSERT_FALSE(Overlap(*place, other)) << step;
        live.push_back(*place);
    }
    EXPECT_GT(refused, 0) << "the page filled up at times";
    for (const Place& place : live) packer.Free(place);
    EXPECT_TRUE(packer.Empty());
}

}  // namespace
}  // namespace engine
