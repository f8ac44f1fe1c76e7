#pragma once
#include <cstdint>

namespace economy {

// The network clock: milliseconds since 1970-01-01 UTC.
class NetClock {
  public:
    virtual ~NetClock() = default;
    virtual int64_t GetCurrentNtpTime() = 0;
};

}  // namespace economy
