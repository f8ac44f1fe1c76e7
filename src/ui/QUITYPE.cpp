/*
 * Turns panel kinds and layers into names, and names back into kinds, with tables indexed by the
 * enum's number.
 */
#include "ui/QUITYPE.h"

#include <array>

namespace ui {

namespace {

// Entry order must follow the QUITYPE values: index 10 has to be GamePanel, or kinds would load
// under the wrong name.
constexpr std::array<std::string_view, kQUITYPECount> kNames = {
    "AgreementPanel",
    "AwardExplainPanel",
    "BoxPanel",
    "CashExplainPanel",
    "CashOutPanel",
    "CollectionPanel",
    "DebrisDetailsPanel",
    "DebrisExplainPanel",
    "EmojiPanel",
    "FiveStarPanel",
    "GamePanel",
    "GetAmazonPanel",
    "GetDebrisPanel",
    "GetUsdPanel",
    "GuidancePanel",
    "LoadPanel",
    "MenuPanel",
    "OrderDetailsPanel",
    "RecordPanel",
    "RewardsPanel",
    "SettlementPanel",
    "TitlePanel",
    "LimitSettlementPanel",
    "NoRewardSettlementPanel",
    "GetAllPanel",
    "SetLevelPanel",
};

// Tip (3) comes before Pop (4), as in the enum.
constexpr std::array<std::string_view, kQUILEVELTYPECount> kLevelNames = {"Hide", "Main", "Middle", "Tip",
                                                                          "Pop"};

}  // namespace

std::string_view QUITYPEName(QUITYPE type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kQUITYPECount ? kNames[i] : std::string_view("Unknown");
}

// The match is exact and case-sensitive: "BoxPanel" gives 2, while "boxpanel" or the fallback
// "Unknown" gives no value.
std::optional<QUITYPE> QUITYPEFromName(std::string_view name) {
    for (int i = 0; i < kQUITYPECount; ++i) {
        if (kNames[i] == name) return static_cast<QUITYPE>(i);
    }
    return std::nullopt;
}

std::string_view QUILEVELTYPEName(QUILEVELTYPE level) {
    const int i = static_cast<int>(level);
    return i >= 0 && i < kQUILEVELTYPECount ? kLevelNames[i] : std::string_view("Unknown");
}

}  // namespace ui
