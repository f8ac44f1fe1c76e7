/*
 * Forwards sounds and vibration to the foundation's singletons, looked up at each call, so they
 * may be created after this object.
 */
#include "game/FoundationFeedback.h"

#include "foundation/AudioManager.h"
#include "foundation/QUtil.h"

namespace game {

void FoundationFeedback::PlaySFX(std::string_view name) {
    if (auto* audio = AudioManager::Instance) audio->PlaySFX(name);
}

void FoundationFeedback::Vibrate(int strength) {
    if (auto* util = QGF::QUtil::Instance) util->Vibrate(strength);
}

GamePorts FoundationFeedback::Ports() {
    // The returned ports point to this object, which must outlive their use.
    GamePorts ports = GamePorts::Defaults();
    ports.sound = this;
    ports.vibrator = this;
    return ports;
}

}  // namespace game
