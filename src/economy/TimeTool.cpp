/*
 * Compares the network day with the stored one and starts the new day once.
 */
#include "economy/TimeTool.h"

#include <string>

#include "economy/CalendarDay.h"
#include "economy/NetClock.h"
#include "economy/OrderAging.h"
#include "engine/Log.h"
#include "foundation/PrefKeys.h"

namespace economy {

TimeTool* TimeTool::Instance = nullptr;

void TimeTool::RefreshData() {
    const int64_t now = clock_.GetCurrentNtpTime();
    const int today = DateNumber(now);
    // A day number below the stored one returns too, so a clock running back restarts nothing.
    if (Get(store_, PrefKeys::Today) >= today) return;
    engine::Log::Info("New day " + std::to_string(today));
    Set(store_, PrefKeys::Today, today);
    Set(store_, PrefKeys::TodayReels, 1);
    if (orders_) orders_->AgeOrdersForNewDay(now);
}

}  // namespace economy
