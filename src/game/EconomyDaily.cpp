#include "game/EconomyDaily.h"

#include "economy/TimeTool.h"

namespace game {

void EconomyDaily::RefreshData() {
    if (economy::TimeTool::Instance) economy::TimeTool::Instance->RefreshData();
}

}  // namespace game
