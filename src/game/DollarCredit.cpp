/*
 * Credits dollars to the stored balance and reports the resulting balance to analytics. The two
 * calls are separate: CreditDollars returns the figure that ReportDollarCredit takes as its
 * balance.
 */
#include "game/DollarCredit.h"

#include "config/ABManager.h"
#include "config/DollarBalance.h"
#include "economy/Data.h"
#include "sdk/analy/BuryPoint.h"

namespace game {

double CreditDollars(PrefStore& prefs, double amount) {
    // A refused credit comes back as an empty optional, and the stored balance stands in for it.
    return config::CreditDollars(prefs, amount).value_or(config::ReadDollarBalance(prefs));
}

void ReportDollarCredit(double balance, int levelIndex) {
    sdk::analy::BuryPoint* buryPoint = sdk::analy::BuryPoint::Instance;
    if (!buryPoint) return;
    sdk::analy::DollarFunnelContext context;
    // Without the economy data the report still goes out, with the context's default values.
    if (economy::Data* data = economy::Data::Instance) {
        context.usdLimit = static_cast<double>(data->usdLimit);
        context.lastWaveCount = data->aBManager.GetABState("最后一波产出次数");
        context.minPayout = data->aBManager.GetABState("美金最低产出数量");
    }
    buryPoint->GetDollar(balance, levelIndex, context);
}

}  // namespace game
