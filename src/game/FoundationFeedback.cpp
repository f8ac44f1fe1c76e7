#include "game/FoundationFeedback.h"

#include "foundation/AudioManager.h"
#include "foundation/QUtil.h"

namespace game {

void FoundationFeedback::PlaySFX(std::string_view name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(name);
}

void FoundationFeedback::Vibrate(int strength) {
    if (QGF::QUtil::Instance) QGF::QUtil::Instance->Vibrate(strength);
}

GamePorts FoundationFeedback::Ports() {
    GamePorts ports = GamePorts::Defaults();
    ports.sound = this;
    ports.vibrator = this;
    return ports;
}

}  // namespace game
