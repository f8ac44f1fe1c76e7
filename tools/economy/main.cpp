// blockpath-economy simulate --levels N --seed S [--every M] [--boxes K] [--config FILE]
//
// Plays the reward formulas for N levels without UI and prints how the balances, the
// prize fragments and the keys grow, to check the scene limits in QConfig/Economy.json.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "Simulation.h"
#include "economy/EconomyLimits.h"
#include "engine/DataDir.h"
#include "foundation/NumberText.h"

namespace {

// The defaults and ranges named here repeat those in SimulationOptions and in the parsing in main,
// so they have to be changed together.
constexpr const char* kUsage =
    "usage: blockpath-economy simulate --levels N --seed S [--every M] [--boxes K] [--config FILE]\n"
    "  --levels N     levels to play (default 300)\n"
    "  --seed S       seed of every random draw (default 1)\n"
    "  --every M      print every M-th level after the first ten (default 10)\n"
    "  --boxes K      treasure boxes opened per visit, 1 to 4 (default 3)\n"
    "  --config FILE  economy limits (default: QConfig/Economy.json in the game's data)\n";

// Returns the exit code, so that main can report the problem and stop in one statement.
int Fail(const std::string& message) {
    std::cerr << "blockpath-economy: " << message << "\n" << kUsage;
    return 2;
}

// The game's packaged data, found the way the game finds it.
std::filesystem::path DefaultConfig(const char* argv0) {
    return engine::DefaultDataDir(engine::ExecutableDir(argv0), "blockpath") / economy::kEconomyConfigFile;
}

}  // namespace

// Parses the options in pairs of name and value, loads the limits, then runs the simulation and
// prints it. Nothing is simulated until the whole command line has been accepted.
int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "simulate") {
        if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        return Fail("expected the command simulate");
    }
    SimulationOptions options;
    int every = 10;
    // Set before the options are read, so that --config can replace it.
    std::filesystem::path config = DefaultConfig(argv[0]);
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes no value, so it is handled before the check that one follows.
        if (option == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) return Fail("missing value after " + std::string(option));
        // Steps over the value, so the next round of the loop starts at the next option name.
        const std::string_view value = argv[++i];
        // The value is a path, so it must be taken before the number parsing below would reject
        // it.
        if (option == "--config") {
            config = value;
            continue;
        }
        const std::optional<long long> number = NumberText::ParseLong(value);
        if (!number || *number < 0)
            return Fail("not a count: " + std::string(option) + " " + std::string(value));
        // The upper bound keeps the number within int for the cast.
        if (option == "--levels" && *number >= 1 && *number <= 1000000) {
            options.levels = static_cast<int>(*number);
        } else if (option == "--seed") {
            options.seed = static_cast<uint64_t>(*number);
        } else if (option == "--every" && *number >= 1) {
            every = static_cast<int>(*number);
        } else if (option == "--boxes" && *number >= 1 && *number <= 4) {
            options.boxesOpened = static_cast<int>(*number);
        } else {
            // Unknown names and values out of range both end here: --boxes 5 fails as "bad option
            // --boxes 5".
            return Fail("bad option " + std::string(option) + " " + std::string(value));
        }
    }
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    // An unreadable file is only a warning, and the run goes on.
    if (!std::filesystem::is_regular_file(config, ec))
        std::cerr << "blockpath-economy: cannot read " << config.string() << "; using the built-in limits\n";
    options.limits = economy::LoadEconomyLimits(config);
    // Repeats the limits, seed and box count above the table, so that saved output shows which
    // settings produced it.
    std::cout << "# amazonLimit " << options.limits.amazonLimit << ", usdLimit " << options.limits.usdLimit
              << ", debrisLimit " << options.limits.debrisLimit << ", seed " << options.seed
              << ", boxes opened " << options.boxesOpened << "\n";
    PrintTable(std::cout, Simulate(options), every);
    return 0;
}
