#include "engine/sdl/Clipboard.h"

#include <SDL.h>

namespace engine {

bool CopyToClipboard(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no clipboard without a window: ") + SDL_GetError();
            return false;
        }
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = std::string("cannot copy to the clipboard: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
