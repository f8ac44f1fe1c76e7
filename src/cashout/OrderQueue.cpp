/*
 * Converts an order's age into a queue position by interpolating between daily table entries. The
 * first call also writes a random start into the order in memory, so the caller has to save it.
 */
#include "cashout/OrderQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cashout/OrderItem.h"
#include "engine/Random.h"

namespace cashout {

const std::vector<int>& DefaultQueueDays() {
    static const std::vector<int> days = [] {
        std::vector<int> table = {9999, 4499, 2024, 1214, 910, 819, 737, 663, 596, 536, 482,
                                  433,  389,  350,  315,  283, 254, 228, 205, 184, 165};
        // Days 21 to 180 drop one place a day, from 164 to 5.
        for (int d = 21; d <= 180; ++d) table.push_back(185 - d);
        return table;
    }();
    return days;
}

QueueReading QueuePosition(OrderItem& order, int64_t nowMs, const std::vector<int>& queueDays,
                           engine::Random& random) {
    QueueReading r;
    if (queueDays.empty()) return r;
    const int64_t minutes = SubMs(nowMs, order.cashOutTimer) / 60000;
    r.minutes = static_cast<int>(std::clamp<int64_t>(minutes, 0, std::numeric_limits<int>::max()));
    r.day = r.minutes / 1440;
    const int length = static_cast<int>(queueDays.size());
    if (r.day < length) {
        if (order.progressingRanking != 0) {
            // Only day 0 uses the stored start; later days take the table entry.
            r.base = r.day == 0 ? order.progressingRanking : queueDays[r.day];
        } else {
            r.base = queueDays[r.day] / 1000 * 1000 + random.Range(0, 999);
            order.progressingRanking = r.base;
        }
    } else {
        r.base = queueDays.back();
    }
    r.next = r.day + 1 < length ? queueDays[r.day + 1] : queueDays.back();
    const float fraction = static_cast<float>(r.minutes % 1440) / 1440.0f;
    // At minute 720 of day 0, base 9500 and next 4499 give 9500 - 0.5 * 5001 = 6999.5, shown as
    // 7000.
    r.shown = static_cast<int>(
        std::floor(static_cast<float>(r.base) - fraction * static_cast<float>(r.base - r.next) + 0.5f));
    return r;
}

}  // namespace cashout
