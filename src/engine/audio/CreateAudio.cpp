/*
 * Picks the silent output for headless runs, else hands DeferredAudio a callback that opens the
 * SDL output on its worker, null standing for no usable device.
 */
#include <memory>

#include "engine/Log.h"
#include "engine/audio/DeferredAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlAudio.h"

namespace engine {

std::unique_ptr<Audio> CreateAudio(bool headless) {
    if (headless) return std::make_unique<NullAudio>();
    return std::make_unique<DeferredAudio>([]() -> std::unique_ptr<Audio> {
        auto audio = std::make_unique<SdlAudio>();
        if (audio->Open()) return audio;
        Log::Warning("audio: no sound device, playing silently");
        return nullptr;
    });
}

}  // namespace engine
