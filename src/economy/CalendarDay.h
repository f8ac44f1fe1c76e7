#pragma once
#include <cstdint>

namespace economy {

// The calendar date (UTC, no time-zone conversion) of a network time as year * 10000 +
// month * 100 + day, a number that grows from each day to the next.
int DateNumber(int64_t msSince1970);

}  // namespace economy
