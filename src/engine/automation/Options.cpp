#include "engine/automation/Options.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

struct Flag {
    std::string_view name;
    bool Options::*field;
};

constexpr Flag kFlags[] = {
    {"--headless", &Options::headless}, {"--edit", &Options::edit}, {"--verbose", &Options::verbose},
    {"--help", &Options::help},         {"-h", &Options::help},     {"--version", &Options::version},
};

// Applies one option that takes a value; returns an error text or empty.
std::string ApplyValue(Options& o, std::string_view name, std::string_view value) {
    const std::string bad = "invalid value '" + std::string(value) + "' for " + std::string(name);
    if (value.empty()) return bad;
    if (name == "--data") {
        o.dataDir = std::filesystem::path(std::string(value));
    } else if (name == "--save") {
        o.saveDir = std::filesystem::path(std::string(value));
    } else if (name == "--script") {
        o.script = std::filesystem::path(std::string(value));
    } else if (name == "--contact-sheet") {
        o.contactSheet = std::filesystem::path(std::string(value));
    } else if (name == "--lang") {
        o.lang = std::string(value);
    } else if (name == "--country") {
        o.country = std::string(value);
    } else if (name == "--seed") {
        uint64_t seed = 0;
        if (!ParseNumber(value, seed)) return bad;
        o.seed = seed;
    } else if (name == "--clock") {
        int64_t ms = 0;
        if (!ParseNumber(value, ms) || ms < 0) return bad;
        o.clockMs = ms;
    } else if (name == "--autoplay") {
        int levels = 0;
        if (!ParseNumber(value, levels) || levels < 1) return bad;
        o.autoplay = levels;
    } else {
        return "unknown option " + std::string(name);
    }
    return {};
}

bool TakesValue(std::string_view name) {
    static constexpr std::string_view kValued[] = {"--data",          "--save",  "--script",
                                                   "--contact-sheet", "--lang",  "--country",
                                                   "--seed",          "--clock", "--autoplay"};
    for (auto v : kValued)
        if (v == name) return true;
    return false;
}

}  // namespace

std::optional<std::string> ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::filesystem::path DefaultSaveDir(const EnvLookup& env) {
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty())
        return std::filesystem::path(*xdg) / "blockpath";
    if (auto home = env("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / "blockpath";
    return std::filesystem::path(".blockpath");
}

std::filesystem::path DefaultDataDir(const std::filesystem::path& exeDir) {
    const std::filesystem::path buildTree = (exeDir / ".." / "data").lexically_normal();
    const std::filesystem::path installed = (exeDir / ".." / "share" / "blockpath").lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_directory(buildTree, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return buildTree;
}

OptionsResult ParseOptions(std::span<const std::string_view> args, const std::filesystem::path& exeDir,
                           const EnvLookup& env) {
    OptionsResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        bool matchedFlag = false;
        for (const Flag& f : kFlags) {
            if (f.name == name && !inlineValue) {
                o.*(f.field) = true;
                matchedFlag = true;
            }
        }
        if (matchedFlag) continue;
        if (!TakesValue(name)) {
            result.error = "unknown option " + std::string(arg);
            return result;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            result.error = "missing value for " + std::string(name);
            return result;
        }
        if (auto err = ApplyValue(o, name, value); !err.empty()) {
            result.error = err;
            return result;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir(exeDir);
    if (o.saveDir.empty()) o.saveDir = DefaultSaveDir(env);
    return result;
}

std::string Usage() {
    return "usage: blockpath [options]\n"
           "  --data DIR           packaged data directory (default: ../data beside the binary,\n"
           "                       else ../share/blockpath)\n"
           "  --save DIR           writable directory for preferences, orders and logs\n"
           "                       (default: $XDG_DATA_HOME/blockpath)\n"
           "  --headless           no window and no audio; fixed 1/60 s frames as fast as possible\n"
           "  --script FILE        run automation commands, then exit 0 (3 when a command fails)\n"
           "  --seed N             seed of every random draw\n"
           "  --clock MS           start of the network clock, ms since 1970-01-01 UTC\n"
           "  --lang CODE          system language (default: the user's locale)\n"
           "  --country CODE       network country (default: US)\n"
           "  --autoplay N         play N levels with the built-in solver, print a JSON summary\n"
           "  --edit               start in level-editor mode\n"
           "  --contact-sheet DIR  write the art contact sheet into DIR\n"
           "  --verbose            mirror the debug log to stderr\n"
           "  --help               show this text\n"
           "  --version            show the version\n";
}

}  // namespace engine
