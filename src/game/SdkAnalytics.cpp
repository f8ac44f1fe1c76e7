#include "game/SdkAnalytics.h"

#include "sdk/analy/BuryPoint.h"

namespace game {

using sdk::analy::BuryPoint;

// The catalogue reads the day's level count itself.
void SdkAnalytics::GameStart(int levelIndex, int) {
    if (auto* track = BuryPoint::Instance) track->GameStart(levelIndex);
}

void SdkAnalytics::ConnectionCube(int) {
    if (auto* track = BuryPoint::Instance) track->ConnectionCube();
}

void SdkAnalytics::Introduction() {
    if (auto* track = BuryPoint::Instance) track->SIntroduction();
}

}  // namespace game
