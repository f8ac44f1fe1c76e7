#include "game/StartupRecovery.h"

#include "config/DollarBalance.h"
#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"
#include "game/LevelCycle.h"

namespace game {

void MigrateOldBalance(PrefStore& prefs) {
    if (Get(prefs, PrefKeys::MoneyChange) != 0) return;
    // A key holds one type, so at most one of the two reads differs from its default.
    const float oldFloat = Get(prefs, PrefKeys::MoneyCountOld);
    const std::string text = Get(prefs, PrefKeys::MoneyCount);
    const std::string floatText = NumberText::Format(oldFloat);
    engine::Log::Info("继承老用户2:" + floatText);
    engine::Log::Info("继承老用户1:" + text);
    const std::optional<double> balance = NumberText::ParseDouble(text);
    if (!balance) {
        engine::Log::Error("MoneyCount is not a number, migration skipped: " + text);
        return;
    }
    // Through the float's own text, so a stored 0.1 stays 0.1 rather than 0.100000001490116.
    const double carried = NumberText::ParseDouble(floatText).value_or(0.0);
    const std::string merged = NumberText::Format(*balance + carried);
    // Merged and marked together, or a restart would carry the old balance twice.
    PrefGroup migrate(prefs, PrefDurability::Money);
    Set(prefs, PrefKeys::MoneyCount, merged);
    Set(prefs, PrefKeys::MoneyChange, 1);
    if (migrate.Commit()) engine::Log::Info("继承老用户3:" + merged);
}

void RecoverSettlement(PrefStore& prefs, int levelIndex, bool netGainSwitch) {
    const int pending = Get(prefs, PrefKeys::IntoSettlement);
    if (pending != 1 && pending != 2) return;
    // Cleared, advanced and credited together: a kill here leaves the settlement pending.
    PrefGroup recover(prefs, PrefDurability::Money);
    Set(prefs, PrefKeys::IntoSettlement, 0);
    const int level = StoredLevelIndex(prefs, levelIndex);
    // Levels 1 to 3 interrupted before their credit are simply played again.
    const bool replay = pending == 1 && level <= 3;
    if (!replay) Set(prefs, PrefKeys::LevelIndex, NextLevelNumber(level));
    if (pending == 1 && !replay && netGainSwitch) {
        const float bill = Get(prefs, PrefKeys::BillBasic) * Get(prefs, PrefKeys::BillMult);
        config::CreditDollars(prefs, static_cast<double>(bill));
    }
    recover.Commit();
}

}  // namespace game
