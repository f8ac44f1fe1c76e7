#pragma once
#include "sdk/Listener.h"

namespace sdk::bridge {

// What happened to an ad; the values travel as ints.
enum class AdType { AdShow = 0, AdReward = 1, AdClose = 2, AdFail = 3, AdClick = 4 };

using AbAction = Listener<bool>;  // argument: isCache
using AdAction = Listener<AdType>;
using NtpAction = Listener<>;

}  // namespace sdk::bridge
