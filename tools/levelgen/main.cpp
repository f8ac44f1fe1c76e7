// blockpath-levels: solve, generate and validate level files.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "Difficulty.h"

namespace {

constexpr const char* kUsage =
    "usage: blockpath-levels solve FILE [--cap K]\n"
    "       blockpath-levels generate --count N --seed S --out DIR\n"
    "       blockpath-levels validate DIR [--chart FILE]\n";

// Accepts only plain decimal digits that fill the whole text: from_chars takes no leading space or
// sign here, the end check turns down "12x", and a number too large for 64 bits comes back as an
// error. After "12x" value already holds 12, so use it only when this returns true.
bool ParseNumber(std::string_view text, uint64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Positional arguments and "--name value" options, in any order.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    bool ok = true;

    Arguments(int argc, char** argv) {
        // Starts at 2 because argv[0] is the program and argv[1] the command.
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg.rfind("--", 0) != 0) {
                positional.push_back(arg);
            } else if (i + 1 < argc) {
                // The next word is taken as the value whatever it looks like, so "--out --seed"
                // stores "--seed" under "out".
                options.emplace_back(arg.substr(2), argv[++i]);
            } else {
                ok = false;
            }
        }
    }

    std::optional<std::string> Option(const std::string& name) const {
        // The first match wins when an option is given twice.
        for (const auto& [key, value] : options)
            if (key == name) return value;
        return std::nullopt;
    }

    bool OnlyKnown(std::initializer_list<std::string_view> names) const {
        for (const auto& [key, value] : options) {
            bool known = false;
            for (std::string_view name : names) known = known || key == name;
            if (!known) return false;
        }
        return true;
    }

    // An absent option counts as success and leaves value alone, so the caller's default stands.
    // An option that must be present needs its own Option() check, as generate does for count and
    // seed.
    bool Number(const std::string& name, uint64_t& value) const {
        const auto text = Option(name);
        return !text || ParseNumber(*text, value);
    }
};

int Usage() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const Arguments args(argc, argv);
    if (!args.ok) return Usage();

    if (command == "solve") {
        uint64_t cap = levelgen::kRatingCap;
        // Without --cap the default passes through untouched, while an explicit 0 is turned down.
        if (args.positional.size() != 1 || !args.OnlyKnown({"cap"}) || !args.Number("cap", cap) || cap == 0)
            return Usage();
        return levelgen::SolveCommand(args.positional[0], cap, std::cout, std::cerr);
    }
    if (command == "generate") {
        uint64_t count = 0, seed = 0;
        const auto out = args.Option("out");
        // The upper bound on count also keeps the cast to int below from losing anything.
        if (!args.positional.empty() || !args.OnlyKnown({"count", "seed", "out"}) || !args.Option("count") ||
            !args.Option("seed") || !out || !args.Number("count", count) || !args.Number("seed", seed) ||
            count == 0 || count > 100000)
            return Usage();
        return levelgen::GenerateCommand(static_cast<int>(count), seed, *out, std::cout, std::cerr);
    }
    if (command == "validate") {
        if (args.positional.size() != 1 || !args.OnlyKnown({"chart"})) return Usage();
        const auto chart = args.Option("chart");
        return levelgen::ValidateCommand(args.positional[0],
                                         chart ? std::optional<std::filesystem::path>(*chart) : std::nullopt,
                                         std::cout, std::cerr);
    }
    return Usage();
}
