/*
 * Turns a PanelType into fixed text; None and any value outside the enum both give "None".
 */
#include "game/GameTypes.h"

namespace game {

const char* PanelTypeName(PanelType type) {
    switch (type) {
        case PanelType::Start:
            return "Start";
        case PanelType::Game:
            return "Game";
        case PanelType::None:
            break;
    }
    return "None";
}

}  // namespace game
