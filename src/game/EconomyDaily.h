#pragma once
#include "game/GamePorts.h"

namespace game {

// The daily check before every level load, through the economy's TimeTool once the
// composition root has created it.
class EconomyDaily : public DailyCounters {
  public:
    void RefreshData() override;
};

}  // namespace game
