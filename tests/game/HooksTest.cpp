/*
 * Checks two callback holders: one that replaces its callback on each assignment, and one that
 * keeps a list and hands out removal tokens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Hooks.h"

namespace {

TEST(Hooks, AssignedHookKeepsOnlyTheLastCallbackAndEmptyFireIsHarmless) {
    game::AssignedHook<int> hook;
    hook.Fire(1);  // nothing assigned yet
    std::vector<int> seen;
    hook.Set([&](int v) { seen.push_back(v); });
    hook.Set([&](int v) { seen.push_back(v * 10); });
    hook.Fire(2);
    EXPECT_EQ(seen, (std::vector<int>{20}));
}

TEST(Hooks, MulticastFiresInOrderAndSurvivesRemovalDuringFire) {
    game::MulticastHook<> hook;
    std::vector<int> seen;
    // Captured by reference, so the first callback sees the token assigned after it was added; the
    // second Fire removes that same token again.
    game::MulticastHook<>::Token second = 0;
    hook.Add([&] {
        seen.push_back(1);
        hook.Remove(second);
    });
    second = hook.Add([&] { seen.push_back(2); });
    hook.Fire();  // the snapshot still calls the removed one this time
    hook.Fire();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(hook.Count(), 1u);
}

}  // namespace
