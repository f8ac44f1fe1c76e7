#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

namespace cashout {

struct OrderItem;

// The payout queue table: position at the start of each whole day since the order was
// created (181 days; the last entry holds from then on).
const std::vector<int>& DefaultQueueDays();

// One computation of a queued order's position, with its working values.
struct QueueReading {
    int minutes = 0;  // whole minutes since creation (T)
    int day = 0;
    int base = 0;  // position at the start of the day (k0)
    int next = 0;  // position at its end (k1)
    int shown = 0;
};

// Falls along a straight line from each day's base to the next day's, rounded half up.
// The first computation draws the order's starting position in the day's thousand and
// stores it in progressingRanking. A clock earlier than the creation time reads as day 0.
QueueReading QueuePosition(OrderItem& order, int64_t nowMs, const std::vector<int>& queueDays,
                           engine::Random& random);

}  // namespace cashout
