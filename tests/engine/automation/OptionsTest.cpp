#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "engine/automation/Options.h"

namespace engine {
namespace {

EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

OptionsResult Parse(std::vector<std::string_view> args,
                    std::map<std::string, std::string> env = {{"HOME", "/home/p"}}) {
    return ParseOptions(args, "/opt/bp/bin", FakeEnv(env));
}

TEST(OptionsTest, EveryOptionOfTheAutomationContract) {
    OptionsResult r = Parse({"--data",
                             "/d",
                             "--save",
                             "/s",
                             "--headless",
                             "--script",
                             "run.txt",
                             "--seed",
                             "18446744073709551615",
                             "--clock",
                             "1700000000000",
                             "--lang",
                             "th",
                             "--country",
                             "TH",
                             "--autoplay",
                             "5",
                             "--edit",
                             "--verbose",
                             "--contact-sheet",
                             "/sheet"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.clockMs, 1700000000000ll);
    EXPECT_EQ(o.lang, "th");
    EXPECT_EQ(o.country, "TH");
    EXPECT_EQ(o.autoplay, 5);
    EXPECT_TRUE(o.edit);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.contactSheet, "/sheet");
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(OptionsTest, DefaultsAndEqualsForm) {
    OptionsResult r = Parse({"--seed=7", "--help", "--version"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_TRUE(r.options.help);
    EXPECT_TRUE(r.options.version);
    EXPECT_EQ(r.options.dataDir, "/opt/bp/data");
    EXPECT_EQ(r.options.saveDir, "/home/p/.local/share/blockpath");
    EXPECT_EQ(r.options.lang, "") << "without --lang the platform reports the language";
    EXPECT_EQ(r.options.country, "US");
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.clockMs.has_value());
    EXPECT_FALSE(r.options.autoplay.has_value());
}

TEST(OptionsTest, SaveDirectoryFollowsXdgDataHome) {
    EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}).options.saveDir, "/x/blockpath");
    EXPECT_EQ(Parse({}, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}).options.saveDir,
              "/home/p/.local/share/blockpath");
    EXPECT_FALSE(Parse({}, {}).options.saveDir.empty());
}

TEST(OptionsTest, RejectsWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"extra"}, "unknown option extra"},
        {{"--headless=1"}, "unknown option --headless=1"},
        {{"--seed"}, "missing value for --seed"},
        {{"--seed", "-1"}, "invalid value '-1' for --seed"},
        {{"--seed", "12x"}, "invalid value '12x' for --seed"},
        {{"--clock", "-5"}, "invalid value '-5' for --clock"},
        {{"--autoplay", "0"}, "invalid value '0' for --autoplay"},
        {{"--data="}, "invalid value '' for --data"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args.front();
}

TEST(OptionsTest, UsageListsEveryOption) {
    const std::string usage = Usage();
    for (const char* option :
         {"--data", "--save", "--headless", "--script", "--seed", "--clock", "--lang", "--country",
          "--autoplay", "--edit", "--contact-sheet", "--verbose", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace engine

TEST(OptionsTest, DataIsFoundInTheBuildTreeElseInTheInstalledShareDirectory) {
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("bp-options-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    EXPECT_EQ(engine::DefaultDataDir(root / "bin"), root / "data")
        << "nothing there: the build-tree path is named";
    std::filesystem::create_directories(root / "share" / "blockpath");
    EXPECT_EQ(engine::DefaultDataDir(root / "bin"), root / "share" / "blockpath");
    std::filesystem::create_directories(root / "data");
    EXPECT_EQ(engine::DefaultDataDir(root / "bin"), root / "data") << "a build tree wins";
    std::filesystem::remove_all(root);
}
