// The economy configuration's text through its reader: whatever the file holds, the limits
// the formulas get stay within the floors they need.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "economy/EconomyLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const economy::EconomyLimits limits = economy::ParseEconomyLimits(text, "fuzz");
    BP_FUZZ_CHECK(limits.amazonLimit > 995 && limits.amazonLimit <= 1000000000LL);
    BP_FUZZ_CHECK(limits.usdLimit >= 300 && limits.usdLimit <= 1000000000LL);
    BP_FUZZ_CHECK(limits.debrisLimit >= 23 && limits.debrisLimit <= 1000000000);
    return 0;
}
