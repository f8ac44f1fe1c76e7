#pragma once
#include "economy/DebrisType.h"

// Small int-valued enumerations shared by the puzzle, the HUD and the reward screens.
namespace game {

enum class Mode { Game = 0, Edit = 1 };
// Face of the title HUD.
enum class PanelType { None = 0, Start = 1, Game = 2 };
enum class BlockType { Normal = 0, Origin = 1 };
// Reward carried by a block or a treasure-box slot.
enum class BlockPropType { Money = 0, Amazon = 1, Debris = 2, None = 3 };
enum class EmojiType { Happy = 0, Sad = 1 };
enum class TipType { None = 0, Half = 1, All = 2 };
enum class TipRange { FrontPart = 0, BackPart = 1, All = 2 };
// Which HUD counter a reward flies to.
enum class FlyObj { Money = 0, Amazon = 1, Debris = 2 };
// The HUD's corner button.
enum class BtnType { Setting = 0, Return = 1 };
using economy::DebrisType;
enum class Conditions { Money = 0, Level = 1 };
// How cash-out orders are unlocked: 0 by ads, 1 by keys.
enum class CashOutMode { Ads = 0, Keys = 1 };

const char* PanelTypeName(PanelType type);

}  // namespace game
