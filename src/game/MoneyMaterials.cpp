/*
 * Swaps the textures of shared money materials when the currency index changes. FollowCurrency
 * installs the callback for later decisions and applies the present index itself; every path ends
 * in Point, which skips an index without a picture.
 */
#include "game/MoneyMaterials.h"

#include "engine/Log.h"

namespace game {
namespace {

void Point(engine::Assets& assets, const std::string& material, const std::vector<std::string>& pictures,
           int order) {
    if (order < 0 || order >= static_cast<int>(pictures.size())) {
        engine::Log::Warning("money material " + material + ": no picture for currency " +
                             std::to_string(order));
        return;
    }
    // A texture that fails to load leaves the material's previous one in place.
    if (engine::TexturePtr texture = assets.GetTexture(pictures[static_cast<size_t>(order)]))
        assets.GetMaterial(material)->texture = std::move(texture);
}

}  // namespace

void ApplyMoneyMaterials(const GameManager& hub, engine::Assets& assets, int order) {
    for (const std::string& material : hub.moneyMaterials) Point(assets, material, hub.monenySprites, order);
    Point(assets, kCoinsMaterial, hub.tripletMoneys, order);
    for (const auto& [material, pictures] : hub.currencyPictures) Point(assets, material, pictures, order);
}

void AddCurrencyPictures(GameManager& hub, engine::Assets& assets, const std::string& material,
                         std::vector<std::string> pictures, int order) {
    // Point reads the list before the move below empties it.
    Point(assets, material, pictures, order);
    hub.currencyPictures[material] = std::move(pictures);
}

void FollowCurrency(GameManager& hub, engine::Assets& assets, config::ABSwitch& switches) {
    // Both captures are references, so hub and assets must outlive this callback.
    switches.applyMoneyMaterials = [&hub, &assets](int order) {
        ApplyMoneyMaterials(hub, assets, order);
        hub.currencyAct.Fire(order);
    };
    // Covers the index already in force; currencyAct is not fired for it.
    ApplyMoneyMaterials(hub, assets, switches.Order());
}

}  // namespace game
