#include "game/DollarCredit.h"

#include <cmath>

#include "config/ABManager.h"
#include "economy/Data.h"
#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"
#include "sdk/analy/BuryPoint.h"

namespace game {

double CreditDollars(PrefStore& prefs, double amount) {
    const std::string stored = Get(prefs, PrefKeys::MoneyCount);
    const std::optional<double> balance = NumberText::ParseDouble(stored);
    if (!balance || !std::isfinite(*balance)) {
        engine::Log::Error("MoneyCount is unreadable (" + stored + "); " + NumberText::Format(amount) +
                           " dollars not credited");
        return amount;
    }
    const double credited = *balance + amount;
    Set(prefs, PrefKeys::MoneyCount, NumberText::Format(credited));
    return credited;
}

void ReportDollarCredit(double balance, int levelIndex) {
    sdk::analy::BuryPoint* buryPoint = sdk::analy::BuryPoint::Instance;
    if (!buryPoint) return;
    sdk::analy::DollarFunnelContext context;
    if (economy::Data* data = economy::Data::Instance) {
        context.usdLimit = static_cast<double>(data->usdLimit);
        context.lastWaveCount = data->aBManager.GetABState("最后一波产出次数");
        context.minPayout = data->aBManager.GetABState("美金最低产出数量");
    }
    buryPoint->GetDollar(balance, levelIndex, context);
}

}  // namespace game
