/*
 * Turns an SDL scancode into a key name: modifiers and keypad Enter get fixed short names, and the
 * rest are built from SDL's own name.
 */
#include "engine/sdl/KeyNames.h"

#include <cctype>

namespace engine {

std::string KeyName(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LALT:
            return "LALT";
        case SDL_SCANCODE_RALT:
            return "RALT";
        case SDL_SCANCODE_LCTRL:
            return "LCTRL";
        case SDL_SCANCODE_RCTRL:
            return "RCTRL";
        case SDL_SCANCODE_LSHIFT:
            return "LSHIFT";
        case SDL_SCANCODE_RSHIFT:
            return "RSHIFT";
        case SDL_SCANCODE_LGUI:
            return "LGUI";
        case SDL_SCANCODE_RGUI:
            return "RGUI";
        case SDL_SCANCODE_KP_ENTER:
            return "KP_ENTER";
        default:
            break;
    }
    std::string name;
    // "Page Up" becomes "PAGEUP", and a scancode without an SDL name gives an empty string. The
    // unsigned char cast matters because toupper is undefined for negative values.
    for (const char* c = SDL_GetScancodeName(scancode); c && *c; ++c) {
        if (*c != ' ') name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return name;
}

}  // namespace engine
