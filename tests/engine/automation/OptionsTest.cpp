/*
 * Feeds argument lists and a made-up environment to the option parser and compares the resulting
 * options or the exact error text. The parser fills in its own options and hands those registered
 * by a program to that program's callbacks, which store the value and say whether they accept it.
 * Further tests cover the default directories, the usage text and the choice of the data directory
 * on a real disk. No test here reads the real environment through the parser, because lookups go
 * through a map.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "engine/automation/Options.h"

namespace engine {
namespace {

// The lambda keeps its own copy of the map, so it stays valid after the argument is gone. A name
// not in the map yields nullopt, while one mapped to "" yields an empty string, and the save
// directory tests need both.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// A program with one valued option and one flag of its own, as an application registers them.
struct Demo {
    std::optional<int> level;
    bool fast = false;
    // The callbacks capture `this`, so the Demo has to outlive every parse that uses its program,
    // and a copied Demo would still write into the original.
    Program program{"demo",
                    {{"--level", "N", "start at level N",
                      [this](std::string_view v) {
                          // Returning false makes the parser report an invalid value; '3' is
                          // refused here, and so is the empty text from "--level=".
                          if (v != "1" && v != "2") return false;
                          level = v[0] - '0';
                          return true;
                      }},
                     {"--fast", "", "skip the intro", [this](std::string_view) { return fast = true; }}}};
};

// The Demo ends with this call, so only the parser's own options can be checked on the result;
// tests that look at `level` or `fast` make their own Demo.
OptionsResult Parse(std::vector<std::string_view> args,
                    std::map<std::string, std::string> env = {{"HOME", "/home/p"}}) {
    Demo demo;
    return ParseOptions(args, "/opt/bp/bin", FakeEnv(env), demo.program);
}

TEST(OptionsTest, EveryOptionOfTheAutomationContract) {
    OptionsResult r = Parse({"--data", "/d", "--save", "/s", "--headless", "--script", "run.txt", "--seed",
                             "18446744073709551615", "--clock", "1700000000000", "--lang", "th", "--country",
                             "TH", "--verbose"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.txt");
    // This is 2^64 - 1, the largest unsigned 64-bit value; reading the seed as a signed number
    // would reject it.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.clockMs, 1700000000000ll);
    EXPECT_EQ(o.lang, "th");
    EXPECT_EQ(o.country, "TH");
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(OptionsTest, DefaultsAndEqualsForm) {
    OptionsResult r = Parse({"--seed=7", "--help", "--version"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_TRUE(r.options.help);
    EXPECT_TRUE(r.options.version);
    // The data directory is derived from the program directory: /opt/bp/bin gives its sibling
    // /opt/bp/data, even when that does not exist.
    EXPECT_EQ(r.options.dataDir, "/opt/bp/data");
    EXPECT_EQ(r.options.saveDir, "/home/p/.local/share/demo");
    EXPECT_EQ(r.options.lang, "") << "without --lang the platform reports the language";
    EXPECT_EQ(r.options.country, "US");
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.clockMs.has_value());
}

TEST(OptionsTest, TheProgramsOwnOptionsLandWhereItSays) {
    Demo demo;
    OptionsResult r =
        ParseOptions({{"--level", "2", "--headless", "--fast"}}, "/b", FakeEnv({}), demo.program);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(demo.level, 2);
    EXPECT_TRUE(demo.fast);
    EXPECT_TRUE(r.options.headless);

    Demo inline_;
    ASSERT_EQ(ParseOptions({{"--level=1"}}, "/b", FakeEnv({}), inline_.program).error, "");
    EXPECT_EQ(inline_.level, 1);

    Demo none;
    ASSERT_EQ(ParseOptions({}, "/b", FakeEnv({}), none.program).error, "");
    EXPECT_FALSE(none.level.has_value());
    EXPECT_FALSE(none.fast);
}

// An empty XDG_DATA_HOME counts as unset and falls back to .local/share under HOME. With neither
// variable there is still some directory, whose path is left open.
TEST(OptionsTest, SaveDirectoryFollowsXdgDataHome) {
    EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}).options.saveDir, "/x/demo");
    EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}).options.saveDir,
              "/home/p/.local/share/demo");
    EXPECT_FALSE(Parse({}, {}).options.saveDir.empty());
}

TEST(OptionsTest, RejectsWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // A flag given a value is unknown as a whole word, so the message repeats "--headless=1",
    // while a valued option with nothing after '=' is known but invalid. In the last case the
    // message names the option alone, not the stray 5 after it.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"extra"}, "unknown option extra"},
        {{"--headless=1"}, "unknown option --headless=1"},
        {{"--seed"}, "missing value for --seed"},
        {{"--seed", "-1"}, "invalid value '-1' for --seed"},
        {{"--seed", "12x"}, "invalid value '12x' for --seed"},
        {{"--clock", "-5"}, "invalid value '-5' for --clock"},
        // past the end of the year 9999, where the clock's sums would overflow
        {{"--clock", "253402300800000"}, "invalid value '253402300800000' for --clock"},
        {{"--clock", "9223372036854775807"}, "invalid value '9223372036854775807' for --clock"},
        {{"--data="}, "invalid value '' for --data"},
        {{"--level", "3"}, "invalid value '3' for --level"},
        {{"--level"}, "missing value for --level"},
        {{"--level="}, "invalid value '' for --level"},
        {{"--fast=1"}, "unknown option --fast=1"},
        {{"--autoplay", "5"}, "unknown option --autoplay"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args.front();
}

TEST(OptionsTest, UsageNamesTheProgramAndListsEveryOption) {
    Demo demo;
    const std::string usage = Usage(demo.program);
    // With a start position of 0, rfind can match only at the very beginning, so this is a test
    // for a prefix.
    EXPECT_EQ(usage.rfind("usage: demo [options]\n", 0), 0u) << usage;
    // Most entries end in a space so that a longer word cannot match. The two full lines also pin
    // the layout: both descriptions start in the same column, whether or not the option takes a
    // value.
    for (const char* line :
         {"  --data DIR ", "  --save DIR ", "  --headless ", "  --script FILE ", "  --seed N ",
          "  --clock MS ", "  --lang CODE ", "  --country CODE ", "  --level N            start at level N\n",
          "  --fast               skip the intro\n", "  --verbose ", "  --help ", "  --version "}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    EXPECT_NE(usage.find("$XDG_DATA_HOME/demo"), std::string::npos);
}

}  // namespace
}  // namespace engine

TEST(OptionsTest, DataIsFoundInTheBuildTreeElseInTheInstalledShareDirectory) {
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // clearing it first removes what an aborted run with the same id left behind.
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("bp-options-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    EXPECT_EQ(engine::DefaultDataDir(root / "bin", "demo"), root / "data")
        << "nothing there: the build-tree path is named";
    std::filesystem::create_directories(root / "share" / "demo");
    EXPECT_EQ(engine::DefaultDataDir(root / "bin", "demo"), root / "share" / "demo");
    // The share directory is still there, so this step has both candidates present and shows which
    // one takes precedence.
    std::filesystem::create_directories(root / "data");
    EXPECT_EQ(engine::DefaultDataDir(root / "bin", "demo"), root / "data") << "a build tree wins";
    std::filesystem::remove_all(root);
}
