#pragma once
#include <SDL.h>

#include <string>

namespace engine {

// The key name used by engine::Keyboard and the scripts ("LALT", "RETURN", "A", "F1").
std::string KeyName(SDL_Scancode scancode);

}  // namespace engine
