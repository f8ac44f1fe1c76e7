/*
 * Copies text to and from SDL's clipboard, first making sure a video driver runs, because SDL's
 * clipboard belongs to its video subsystem.
 */
#include "engine/sdl/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {

bool StartVideo(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // The hint must be set before the init that reads it; when video already runs, the driver in
    // use is left as it is.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = std::string("no clipboard without a window: ") + SDL_GetError();
    return false;
}

}  // namespace

bool CopyToClipboard(const std::string& text, std::string& error) {
    if (!StartVideo(error)) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = std::string("cannot copy to the clipboard: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool ReadClipboard(std::string& text, std::string& error) {
    if (!StartVideo(error)) return false;
    char* held = SDL_GetClipboardText();
    if (!held) {
        error = std::string("cannot read the clipboard: ") + SDL_GetError();
        return false;
    }
    text = held;
    // SDL allocated the string, so SDL must free it, once text holds its own copy.
    SDL_free(held);
    return true;
}

}  // namespace engine
