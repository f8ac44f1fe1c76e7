#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The command line as a plain record, handed to the composition root.
struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;
    bool headless = false;
    std::filesystem::path script;  // empty: no automation script
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockMs;  // start of the network clock, ms since 1970-01-01 UTC
    std::string lang;                // empty: the platform reports the user's language
    std::string country = "US";
    std::optional<int> autoplay;  // number of levels to play with the solver
    bool edit = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    std::filesystem::path contactSheet;  // empty: no contact sheet
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Looks up an environment variable; returns nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// Parses the arguments after the program name. `exeDir` is the directory of the
// binary (the default data directory is its sibling "data").
OptionsResult ParseOptions(std::span<const std::string_view> args, const std::filesystem::path& exeDir,
                           const EnvLookup& env);

// The default save directory: $XDG_DATA_HOME/blockpath, else ~/.local/share/blockpath.
std::filesystem::path DefaultSaveDir(const EnvLookup& env);
// The packaged data: ../data beside the binary in a build tree, ../share/blockpath once installed.
std::filesystem::path DefaultDataDir(const std::filesystem::path& exeDir);

std::string Usage();

// The real process environment.
std::optional<std::string> ProcessEnv(const char* name);

}  // namespace engine
