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
    if (engine::TexturePtr texture = assets.GetTexture(pictures[static_cast<size_t>(order)]))
        assets.GetMaterial(material)->texture = std::move(texture);
}

}  // namespace

void ApplyMoneyMaterials(const GameManager& hub, engine::Assets& assets, int order) {
    for (const std::string& material : hub.moneyMaterials) Point(assets, material, hub.monenySprites, order);
    Point(assets, kCoinsMaterial, hub.tripletMoneys, order);
}

}  // namespace game
