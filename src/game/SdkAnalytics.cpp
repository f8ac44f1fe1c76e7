#include "game/SdkAnalytics.h"

#include "sdk/analy/BuryPoint.h"

namespace game {

using sdk::analy::BuryPoint;

// The catalogue reads the day's level count itself.
void SdkAnalytics::GameStart(int levelIndex, int) {
    if (BuryPoint::Instance) BuryPoint::Instance->GameStart(levelIndex);
}

void SdkAnalytics::ConnectionCube(int) {
    if (BuryPoint::Instance) BuryPoint::Instance->ConnectionCube();
}

void SdkAnalytics::Introduction() {
    if (BuryPoint::Instance) BuryPoint::Instance->SIntroduction();
}

}  // namespace game
