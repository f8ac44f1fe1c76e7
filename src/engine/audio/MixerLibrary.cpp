/*
 * Loads SDL_mixer at run time and fills a table of function pointers from it. Get runs LoadMixer
 * once and hands out the same static table, or the stored reason for the failure.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

struct Loaded {
    MixerLibrary functions{};
    bool ok = false;
    std::string error;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& slot, std::string& error) {
    // The slot's type comes from the mixer header, so the cast gives each symbol its declared
    // signature.
    slot = reinterpret_cast<Function>(dlsym(library, name));
    if (!slot) error = std::string("SDL_mixer has no ") + name;
    return slot != nullptr;
}

// Android packages the library under its plain name.
#ifdef __ANDROID__
constexpr const char* kMixerFile = "libSDL2_mixer.so";
#else
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

Loaded LoadMixer() {
    Loaded l;
    // RTLD_NOW resolves the library's own symbols here, so a broken dependency shows as a load
    // error instead of at a later call.
    void* library = dlopen(kMixerFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = std::string("cannot load SDL_mixer: ") + (why ? why : "unknown");
        return l;
    }
    MixerLibrary& f = l.functions;
#define BP_BIND(name) Bind(library, "Mix_" #name, f.name, l.error)
    // The chain stops at the first missing function, so the error names that one.
    l.ok = BP_BIND(OpenAudio) && BP_BIND(CloseAudio) && BP_BIND(AllocateChannels) && BP_BIND(LoadWAV_RW) &&
           BP_BIND(FreeChunk) && BP_BIND(PlayChannelTimed) && BP_BIND(HaltChannel) && BP_BIND(GroupOldest) &&
           BP_BIND(Volume) && BP_BIND(Playing) && BP_BIND(Pause) && BP_BIND(Resume) && BP_BIND(LoadMUS) &&
           BP_BIND(FreeMusic) && BP_BIND(PlayMusic) && BP_BIND(HaltMusic) && BP_BIND(VolumeMusic) &&
           BP_BIND(PlayingMusic) && BP_BIND(PauseMusic) && BP_BIND(ResumeMusic);
#undef BP_BIND
    return l;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    // Concurrent first callers wait for the one load; a failure is kept as well and not tried
    // again.
    std::call_once(once, [] { loaded = LoadMixer(); });
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
