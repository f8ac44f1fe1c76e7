#pragma once
#include "game/GameTypes.h"

namespace game {

// One treasure box's contents; a batch lives in the hub's m_boxs.
struct BoxInfo {
    double money = 0;
    int amazon = 0;
    BlockPropType blockPropType1 = BlockPropType::None;
    BlockPropType blockPropType2 = BlockPropType::None;
    BlockPropType blockPropType3 = BlockPropType::None;
    DebrisType debrisType1 = DebrisType::None;
    int id1 = 0;
    DebrisType debrisType2 = DebrisType::None;
    int id2 = 0;
    DebrisType debrisType3 = DebrisType::None;
    int id3 = 0;
};

}  // namespace game
