#pragma once
#include "engine/gfx/Assets.h"
#include "game/GameManager.h"

namespace game {

// Shared materials of the money pictures: images bound to them (ui::look::ApplyMaterial)
// change with the currency on every open screen at once.
inline constexpr const char* kCoinMaterial = "Money/coin";    // one coin of the currency
inline constexpr const char* kCoinsMaterial = "Money/coins";  // a stack of coins and notes

// Points each of the hub's moneyMaterials at monenySprites[order] and the coin stack at
// tripletMoneys[order]. An order without pictures leaves the materials as they are.
void ApplyMoneyMaterials(const GameManager& hub, engine::Assets& assets, int order);

}  // namespace game
