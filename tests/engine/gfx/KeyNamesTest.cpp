#include <gtest/gtest.h>

#include "engine/sdl/KeyNames.h"

namespace engine {
namespace {

// The names scripts, the keyboard state and the input fields agree on.
TEST(KeyNamesTest, ScancodesGetScriptNames) {
    const std::pair<SDL_Scancode, const char*> cases[] = {
        {SDL_SCANCODE_LALT, "LALT"},
        {SDL_SCANCODE_RALT, "RALT"},
        {SDL_SCANCODE_LCTRL, "LCTRL"},
        {SDL_SCANCODE_RSHIFT, "RSHIFT"},
        {SDL_SCANCODE_RETURN, "RETURN"},
        {SDL_SCANCODE_KP_ENTER, "KP_ENTER"},
        {SDL_SCANCODE_BACKSPACE, "BACKSPACE"},
        {SDL_SCANCODE_ESCAPE, "ESCAPE"},
        {SDL_SCANCODE_A, "A"},
        {SDL_SCANCODE_F1, "F1"},
        {SDL_SCANCODE_SPACE, "SPACE"},
        {SDL_SCANCODE_LEFT, "LEFT"},
    };
    for (auto [code, name] : cases) EXPECT_EQ(KeyName(code), name);
}

}  // namespace
}  // namespace engine
