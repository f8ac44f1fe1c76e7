#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataDir.h"

namespace engine {

// The engine's own part of the command line as a plain record, handed to the composition
// root. The application's options are registered in a `Program` and land where it says.
struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;
    bool headless = false;
    std::filesystem::path script;  // empty: no automation script
    std::filesystem::path record;  // empty: the session is not recorded
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockMs;  // start of the network clock, ms since 1970-01-01 UTC
    std::string lang;                // empty: the platform reports the user's language
    std::string country = "US";
    bool verbose = false;
    bool help = false;
    bool version = false;
};

// An option the application adds to the engine's.
struct ProgramOption {
    std::string name;       // "--level"
    std::string valueName;  // "N" in the usage text; empty for a flag without a value
    std::string help;
    // Takes the value (empty for a flag); false when the value is not acceptable.
    std::function<bool(std::string_view value)> apply;
};

// The application's name (usage line, save and installed data directories) and its options.
struct Program {
    std::string name;
    std::vector<ProgramOption> options;
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Looks up an environment variable; returns nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// Parses the arguments after the program name. `exeDir` is the directory of the binary
// (see DefaultDataDir).
OptionsResult ParseOptions(std::span<const std::string_view> args, const std::filesystem::path& exeDir,
                           const EnvLookup& env, const Program& program);

// The default save directory: $XDG_DATA_HOME/NAME, else ~/.local/share/NAME.
std::filesystem::path DefaultSaveDir(const EnvLookup& env, std::string_view programName);

std::string Usage(const Program& program);

// The real process environment.
std::optional<std::string> ProcessEnv(const char* name);

}  // namespace engine
