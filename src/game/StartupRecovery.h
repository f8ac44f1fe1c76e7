#pragma once

class PrefStore;

// What the hub does to the saved state before the first level of a run starts.
namespace game {

// Old installs kept the dollar balance as a float under "MoneyCount"; the current format
// is decimal text under the same key. Runs once, guarded by "MoneyChange".
void MigrateOldBalance(PrefStore& prefs);

// Completes a settlement that a restart interrupted ("IntoSettlement"): 1 = the screen was
// open and its reward not taken, 2 = the reward was taken but the next level not started.
// `levelIndex` is the default of "LevelIndex"; `netGainSwitch` is money mode.
void RecoverSettlement(PrefStore& prefs, int levelIndex, bool netGainSwitch);

}  // namespace game
