/*
 * Passes the clock request straight to the SDK, keeping no state.
 */
#include "economy/SdkNetClock.h"

#include "sdk/Sdk.h"

namespace economy {

int64_t SdkNetClock::GetCurrentNtpTime() {
    return sdk::Sdk::GetCurrentNtpTime();
}

}  // namespace economy
