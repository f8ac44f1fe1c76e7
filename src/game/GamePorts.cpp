/*
 * One shared static DefaultPorts object fills all eight roles, so the pointers stay valid.
 */
#include "game/GamePorts.h"

namespace game {

GamePorts GamePorts::Defaults() {
    static DefaultPorts defaults;
    return {&defaults, &defaults, &defaults, &defaults, &defaults, &defaults, &defaults, &defaults};
}

}  // namespace game
