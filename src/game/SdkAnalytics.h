#pragma once
#include "game/GamePorts.h"

namespace game {

// The puzzle's analytics events through the SDK layer's event catalogue, once the
// composition root has created it; nothing is sent before.
class SdkAnalytics : public GameAnalytics {
  public:
    void GameStart(int levelIndex, int todayReels) override;
    void ConnectionCube(int levelIndex) override;
    void Introduction() override;
};

}  // namespace game
