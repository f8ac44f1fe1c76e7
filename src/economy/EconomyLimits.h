#pragma once
#include <filesystem>
#include <string_view>

namespace economy {

// Targets of the payout formulas that the scene data sets. The built-in values are the
// ones packaged in QConfig/Economy.json.
struct EconomyLimits {
    // Amazon-card target in points; above the fixed thresholds 900, 955 and 995.
    long long amazonLimit = 1000;
    // Dollar balance the dollar formulas converge on.
    long long usdLimit = 300;
    // Fragments per prize. The draw schedule yields at most 23 distinct fragments (the 23rd
    // with a prize's 51st draw) and can ask for a 23rd, so 23 is the one value at which a
    // prize can be completed.
    int debrisLimit = 23;
};

// Where the packaged limits live, relative to the data directory.
inline constexpr std::string_view kEconomyConfigFile = "QConfig/Economy.json";

// Reads the limits from the packaged file. A missing or broken file, or a value that
// would break the formulas, is logged and replaced by the built-in value.
EconomyLimits LoadEconomyLimits(const std::filesystem::path& file);
// The same from the file's text; source names it in the log.
EconomyLimits ParseEconomyLimits(std::string_view text, std::string_view source);

}  // namespace economy
