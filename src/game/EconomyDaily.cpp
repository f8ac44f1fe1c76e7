/*
 * Passes the daily check to TimeTool, or does nothing without one.
 */
#include "game/EconomyDaily.h"

#include "economy/TimeTool.h"

namespace game {

void EconomyDaily::RefreshData() {
    if (auto* timeTool = economy::TimeTool::Instance) timeTool->RefreshData();
}

}  // namespace game
