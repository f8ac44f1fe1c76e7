#pragma once
#include <optional>
#include <string_view>

namespace ui {

// Panel kinds. A kind's name is also the name its panel builder is registered under.
enum class QUITYPE {
    AgreementPanel = 0,
    AwardExplainPanel = 1,
    BoxPanel = 2,
    CashExplainPanel = 3,
    CashOutPanel = 4,
    CollectionPanel = 5,
    DebrisDetailsPanel = 6,
    DebrisExplainPanel = 7,
    EmojiPanel = 8,
    FiveStarPanel = 9,
    GamePanel = 10,
    GetAmazonPanel = 11,
    GetDebrisPanel = 12,
    GetUsdPanel = 13,
    GuidancePanel = 14,
    LoadPanel = 15,
    MenuPanel = 16,
    OrderDetailsPanel = 17,
    RecordPanel = 18,
    RewardsPanel = 19,
    SettlementPanel = 20,
    TitlePanel = 21,
    LimitSettlementPanel = 22,
    NoRewardSettlementPanel = 23,
    GetAllPanel = 24,
    SetLevelPanel = 25,
};
inline constexpr int kQUITYPECount = 26;

// Layers, in focus order: the focus goes to the highest layer with a visible panel.
enum class QUILEVELTYPE { Hide = 0, Main = 1, Middle = 2, Tip = 3, Pop = 4 };
inline constexpr int kQUILEVELTYPECount = 5;

// What closing a panel does.
enum class QUIOUTTYPE { Destroy = 0, Hide = 1 };

std::string_view QUITYPEName(QUITYPE type);
std::optional<QUITYPE> QUITYPEFromName(std::string_view name);
std::string_view QUILEVELTYPEName(QUILEVELTYPE level);

}  // namespace ui
