/*
 * Turns command-line arguments into Options and writes the usage text. ParseOptions walks the
 * arguments once from left to right: plain flags are set through a table of member pointers, while
 * options with a value go to the program's own handler or to ApplyValue. The first bad argument
 * ends the walk with an error text. Directories still unset after the walk get their defaults; the
 * environment comes in as a function, so a caller can supply its own.
 */
#include "engine/automation/Options.h"

#include <charconv>
#include <cstdlib>

#include "engine/Clock.h"

namespace engine {
namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number in range: "12x" stops at the x and fails, as does a value
    // too large for T, or "-5" for an unsigned T.
    return ec == std::errc() && end == text.data() + text.size();
}

// Ties an option name to the bool it sets; two names may share a field, as --help and -h do.
struct Flag {
    std::string_view name;
    bool Options::*field;
};

constexpr Flag kFlags[] = {
    {"--headless", &Options::headless}, {"--verbose", &Options::verbose},
    {"--help", &Options::help},         {"-h", &Options::help},
    {"--version", &Options::version},
};

// Keep this list in step with ApplyValue: a name listed here without a branch there would be
// accepted and have no effect.
constexpr std::string_view kValued[] = {"--data", "--save",    "--script", "--record",
                                        "--lang", "--country", "--seed",   "--clock"};

bool IsEngineValued(std::string_view name) {
    for (auto v : kValued)
        if (v == name) return true;
    return false;
}

// Applies one engine option that takes a value; false when the value is not acceptable.
bool ApplyValue(Options& o, std::string_view name, std::string_view value) {
    if (name == "--data") {
        o.dataDir = std::filesystem::path(std::string(value));
    } else if (name == "--save") {
        o.saveDir = std::filesystem::path(std::string(value));
    } else if (name == "--script") {
        o.script = std::filesystem::path(std::string(value));
    } else if (name == "--record") {
        o.record = std::filesystem::path(std::string(value));
    } else if (name == "--lang") {
        o.lang = std::string(value);
    } else if (name == "--country") {
        o.country = std::string(value);
    } else if (name == "--seed") {
        uint64_t seed = 0;
        if (!ParseNumber(value, seed)) return false;
        o.seed = seed;
    } else if (name == "--clock") {
        int64_t ms = 0;
        // Zero and kLatestWallClockMs themselves are accepted; negative times are refused.
        if (!ParseNumber(value, ms) || ms < 0 || ms > kLatestWallClockMs) return false;
        o.clockMs = ms;
    }
    return true;
}

// The pointer refers into program.options, so it holds only while that container is unchanged.
const ProgramOption* FindProgramOption(const Program& program, std::string_view name) {
    for (const ProgramOption& option : program.options)
        if (option.name == name) return &option;
    return nullptr;
}

// One usage line: the option and its value name in a column, then the help text; further
// help lines are indented to the same column.
std::string UsageLine(std::string_view option, std::string_view help) {
    constexpr size_t kColumn = 21;
    std::string line = "  " + std::string(option);
    // Help starts after 23 characters: "  --seed N" has 10 and gets 13 spaces. An option that
    // already fills the column gets a single space.
    line.append(line.size() < kColumn + 2 ? kColumn + 2 - line.size() : 1, ' ');
    for (char c : help) {
        line += c;
        if (c == '\n') line.append(kColumn + 2, ' ');
    }
    return line + "\n";
}

}  // namespace

// Keeps an unset variable (nullopt) apart from one set to an empty string; DefaultSaveDir treats
// both as absent.
std::optional<std::string> ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::filesystem::path DefaultSaveDir(const EnvLookup& env, std::string_view programName) {
    const std::string name(programName);
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) return std::filesystem::path(*xdg) / name;
    if (auto home = env("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / name;
    // With neither variable usable, the result is a hidden directory relative to the working
    // directory.
    return std::filesystem::path("." + name);
}

OptionsResult ParseOptions(std::span<const std::string_view> args, const std::filesystem::path& exeDir,
                           const EnvLookup& env, const Program& program) {
    OptionsResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only arguments with two dashes are split, at the first '=': "--save=a=b" gives the name
        // "--save" and the value "a=b", whereas "-h=1" stays whole and ends as an unknown option.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const ProgramOption* own = FindProgramOption(program, name);
        // Flags match only without an inline value, so "--headless=1" falls through to the unknown
        // option error. Engine flags are looked up first and win over a program option of the same
        // name.
        if (!inlineValue) {
            bool matchedFlag = false;
            for (const Flag& f : kFlags) {
                if (f.name == name) {
                    o.*(f.field) = true;
                    matchedFlag = true;
                }
            }
            if (matchedFlag) continue;
            if (own && own->valueName.empty()) {
                own->apply({});
                continue;
            }
        }
        const bool valued = IsEngineValued(name) || (own && !own->valueName.empty());
        if (!valued) {
            // Options before the bad one have already been stored or applied, and the default
            // directories are not filled in, so check error before using the result.
            result.error = "unknown option " + std::string(arg);
            return result;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it begins with a dash, and the
            // increment keeps the loop from reading it again: "--seed -5" reaches ParseNumber and
            // is refused there.
            value = args[++i];
        } else {
            result.error = "missing value for " + std::string(name);
            return result;
        }
        // An empty value, as in "--lang=", is refused before either handler sees it. A program
        // option takes precedence over an engine option of the same name here, the reverse of the
        // order for flags.
        const bool accepted = !value.empty() && (own ? own->apply(value) : ApplyValue(o, name, value));
        if (!accepted) {
            result.error = "invalid value '" + std::string(value) + "' for " + std::string(name);
            return result;
        }
    }
    // Defaults come after the loop, so they never replace a directory given on the command line.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir(exeDir, program.name);
    if (o.saveDir.empty()) o.saveDir = DefaultSaveDir(env, program.name);
    return result;
}

std::string Usage(const Program& program) {
    std::string text = "usage: " + program.name + " [options]\n";
    text += UsageLine(
        "--data DIR",
        "packaged data directory (default: ../data beside the binary,\nelse ../share/" + program.name + ")");
    text += UsageLine("--save DIR",
                      "writable directory for preferences, orders and logs\n(default: $XDG_DATA_HOME/" +
                          program.name + ")");
    text += UsageLine("--headless", "no window and no audio; fixed 1/60 s frames as fast as possible");
    text += UsageLine("--script FILE", "run automation commands, then exit 0 (3 when a command fails)");
    text += UsageLine("--record FILE", "write the window session as a script that --script replays");
    text += UsageLine("--seed N", "seed of every random draw");
    text += UsageLine("--clock MS", "start of the network clock, ms since 1970-01-01 UTC");
    text += UsageLine("--lang CODE", "system language (default: the user's locale)");
    text += UsageLine("--country CODE", "network country (default: US)");
    // Program options are listed in their own order between the engine's valued options and the
    // closing flags; one without a value name shows its bare name, matching how ParseOptions
    // treats it as a flag.
    for (const ProgramOption& option : program.options) {
        const std::string shown =
            option.valueName.empty() ? option.name : option.name + " " + option.valueName;
        text += UsageLine(shown, option.help);
    }
    text += UsageLine("--verbose", "mirror the debug log to stderr");
    text += UsageLine("--help", "show this text");
    text += UsageLine("--version", "show the version");
    return text;
}

}  // namespace engine
