/*
 * Checks that a key's state and its down and up edges follow SetKey whatever the letter case of
 * the name, and that World::Frame ends an edge while the held state stays.
 */
#include <gtest/gtest.h>

#include "engine/Keyboard.h"
#include "engine/World.h"

namespace {

TEST(Keyboard, StateByCaseInsensitiveNameWithPerFrameEdges) {
    engine::Loom loom;
    engine::World world(loom);
    engine::Keyboard& keys = world.Keys();
    keys.SetKey("LAlt", true);
    EXPECT_TRUE(keys.IsDown("LALT"));
    EXPECT_TRUE(keys.WentDown("lalt"));
    world.Frame(0.1f);
    EXPECT_TRUE(keys.IsDown("LALT"));
    EXPECT_FALSE(keys.WentDown("LALT"));
    keys.SetKey("LALT", false);
    EXPECT_FALSE(keys.IsDown("LALT"));
    EXPECT_TRUE(keys.WentUp("LALT"));
    keys.SetKey("LALT", false);  // a second release is no new edge after the frame
    world.Frame(0.1f);
    EXPECT_FALSE(keys.WentUp("LALT"));
}

TEST(Keyboard, ReleaseAllLiftsEveryKey) {
    // A keyboard of its own with no frame run, so the edge made by ReleaseAll can still be read.
    engine::Keyboard keys;
    keys.SetKey("A", true);
    keys.SetKey("F1", true);
    keys.ReleaseAll();
    EXPECT_FALSE(keys.IsDown("A"));
    EXPECT_FALSE(keys.IsDown("F1"));
    EXPECT_TRUE(keys.WentUp("F1"));
}

}  // namespace
