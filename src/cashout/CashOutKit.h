#pragma once
#include <string>
#include <string_view>

namespace engine {
class Node;
}

// Small helpers the cash-out screens share.
namespace cashout {

// Payout channel pictures; a channel's index is its position here.
inline constexpr const char* kChannelPictures[] = {"Sprites/CashOut/channel_0", "Sprites/CashOut/channel_1",
                                                   "Sprites/CashOut/channel_2"};

// The text of a localisation key in the current language (the key itself without a table).
std::string Tr(std::string_view key);
// The button click sound.
void Click();
// The currency symbol and the amount in local currency, as a whole number.
std::string LocalMoney(double dollars);
// Sets the node's label, when it has one.
void SetLabel(engine::Node* node, const std::string& text);
// A bar fill of width w showing fraction f sits at x = -(1 - f) w, its y kept.
void PlaceBar(engine::Node* bar, float fraction);

}  // namespace cashout
