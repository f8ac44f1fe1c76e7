/*
 * Adds a "boxes" section to the script driver's dump, combining the box records and index held by
 * the GameManager with the opened box and timer held by the panel. The callback captures nothing
 * and looks both objects up on every dump, so it keeps no pointer to a panel that may since have
 * gone.
 */
#include "settlement/BoxAutomation.h"

#include "engine/automation/ScriptDriver.h"
#include "game/GameManager.h"
#include "settlement/BoxPanel.h"
#include "ui/QUIManager.h"
#include "ui/Required.h"

namespace settlement {

namespace {

using Json = nlohmann::ordered_json;

const char* SlotName(game::BlockPropType type) {
    switch (type) {
        case game::BlockPropType::Money:
            return "Money";
        case game::BlockPropType::Amazon:
            return "Amazon";
        case game::BlockPropType::Debris:
            return "Debris";
        case game::BlockPropType::None:
            break;
    }
    // None and values outside the enum both end here.
    return "None";
}

// Slots keeps all three kinds in order, while debris lists only the fragments as [name, id] pairs.
// Slots of Money, Debris and None with id2 = 4 give three kinds but a single debris entry holding
// 4, so the two arrays do not line up by index.
Json Record(const game::BoxInfo& box) {
    Json debris = Json::array();
    const std::pair<game::BlockPropType, std::pair<game::DebrisType, int>> slots[] = {
        {box.blockPropType1, {box.debrisType1, box.id1}},
        {box.blockPropType2, {box.debrisType2, box.id2}},
        {box.blockPropType3, {box.debrisType3, box.id3}}};
    Json kinds = Json::array();
    for (const auto& [type, fragment] : slots) {
        kinds.push_back(SlotName(type));
        if (type == game::BlockPropType::Debris)
            debris.push_back({std::string(economy::DebrisTypeName(fragment.first)), fragment.second});
    }
    return {{"money", box.money}, {"amazon", box.amazon}, {"slots", kinds}, {"debris", debris}};
}

}  // namespace

void RegisterBoxAutomation(engine::ScriptDriver& driver) {
    driver.RegisterDumpSection("boxes", [] {
        ui::QUIManager* ui = ui::QUIManager::Instance;
        auto* panel = ui && ui->IsVisible(ui::QUITYPE::BoxPanel)
                          ? dynamic_cast<BoxPanel*>(ui->Loaded(ui::QUITYPE::BoxPanel))
                          : nullptr;
        // Covers a missing manager, a hidden panel and a failed cast alike. A discarded value is
        // the JSON library's marker for no value, distinct from null or an empty object.
        if (!panel) return Json(Json::value_t::discarded);
        const game::GameManager* hub = ui::Required<game::GameManager>("BoxPanel");
        if (!hub) return Json(Json::value_t::discarded);
        Json records = Json::array();
        for (const game::BoxInfo& box : hub->m_boxs) records.push_back(Record(box));
        return Json{{"records", records},
                    {"boxIndex", hub->_boxIndex},
                    {"openedBox", panel->OpenedBox()},
                    {"openTimer", panel->OpenTimer()}};
    });
}

}  // namespace settlement
