#pragma once
#include <chrono>
#include <cstdint>

namespace sdk {

// The device clock in milliseconds since 1970-01-01 UTC (what the ad time filter measures).
inline int64_t DeviceClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace sdk
