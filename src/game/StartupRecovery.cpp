#include "game/StartupRecovery.h"

#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

namespace game {

namespace {

// Adds `amount` dollars to the text balance. An unreadable balance is left as it is:
// overwriting it would lose what the player owns.
void CreditBalance(PrefStore& prefs, double amount) {
    const std::string text = Get(prefs, PrefKeys::MoneyCount);
    const std::optional<double> balance = NumberText::ParseDouble(text);
    if (!balance) {
        engine::Log::Error("MoneyCount is not a number, pending amount not credited: " + text);
        return;
    }
    Set(prefs, PrefKeys::MoneyCount, NumberText::Format(*balance + amount));
}

}  // namespace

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
    Set(prefs, PrefKeys::MoneyCount, merged);
    engine::Log::Info("继承老用户3:" + merged);
    Set(prefs, PrefKeys::MoneyChange, 1);
}

void RecoverSettlement(PrefStore& prefs, int levelIndex, bool netGainSwitch) {
    const int pending = Get(prefs, PrefKeys::IntoSettlement);
    if (pending == 1) {
        Set(prefs, PrefKeys::IntoSettlement, 0);
        const int level = Get(prefs, PrefKeys::LevelIndex, levelIndex);
        // Levels 1 to 3 are simply played again.
        if (level <= 3) return;
        Set(prefs, PrefKeys::LevelIndex, level + 1);
        if (netGainSwitch) {
            const float bill = Get(prefs, PrefKeys::BillBasic) * Get(prefs, PrefKeys::BillMult);
            CreditBalance(prefs, static_cast<double>(bill));
        }
    } else if (pending == 2) {
        Set(prefs, PrefKeys::IntoSettlement, 0);
        Set(prefs, PrefKeys::LevelIndex, Get(prefs, PrefKeys::LevelIndex, levelIndex) + 1);
    }
}

}  // namespace game
