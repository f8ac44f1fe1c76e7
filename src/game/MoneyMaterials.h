#pragma once
#include <string>
#include <vector>

#include "config/ABSwitch.h"
#include "engine/gfx/Assets.h"
#include "game/GameManager.h"

namespace game {

// Shared materials of the money pictures: images bound to them (ui::look::ApplyMaterial)
// change with the currency on every open screen at once.
inline constexpr const char* kCoinMaterial = "Money/coin";    // one coin of the currency
inline constexpr const char* kCoinsMaterial = "Money/coins";  // a stack of coins and notes
inline constexpr const char* kShareMaterial = "Money/share";  // the HUD's share button

// Points each of the hub's moneyMaterials at monenySprites[order], the coin stack at
// tripletMoneys[order] and every set of currencyPictures at its own picture for order. An
// order without pictures leaves the materials as they are.
void ApplyMoneyMaterials(const GameManager& hub, engine::Assets& assets, int order);

// Adds a material with a picture per currency (asset paths by currency index) and points it
// at the picture of the current currency at once.
void AddCurrencyPictures(GameManager& hub, engine::Assets& assets, const std::string& material,
                         std::vector<std::string> pictures, int order);

// Every currency decision re-applies the money materials and then tells the screens
// (hub.currencyAct), so the money pictures and texts on open screens follow at once.
void FollowCurrency(GameManager& hub, engine::Assets& assets, config::ABSwitch& switches);

}  // namespace game
