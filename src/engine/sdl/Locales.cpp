/*
 * Gathers locale names from SDL first and then from the environment, without removing duplicates.
 */
#include "engine/sdl/Locales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> PreferredLocales(const EnvLookup& env) {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at an entry whose language is null. A null country leaves the language
        // alone, as in "th".
        for (const SDL_Locale* l = list; l->language; ++l)
            locales.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(list);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = env(name); value && !value->empty()) {
            locales.push_back(*value);
            break;
        }
    }
    return locales;
}

}  // namespace engine
