#pragma once
#include "economy/NetClock.h"

namespace economy {

// The SDK's network clock (the device clock in UTC where no SDK answers).
class SdkNetClock : public NetClock {
  public:
    int64_t GetCurrentNtpTime() override;
};

}  // namespace economy
