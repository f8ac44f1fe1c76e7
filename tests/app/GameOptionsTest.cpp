/*
 * Parses argument lists with the engine's option parser, using the program description that
 * GameProgram builds around a GameOptions. The game's own values land in that GameOptions, while
 * engine options such as headless come back in the parse result, so the tests look in both places.
 * Parsing writes into the object, so each case starts from a new one.
 */
#include <gtest/gtest.h>

#include "app/GameOptions.h"

namespace app {
namespace {

// An environment in which no variable is set, so the machine running the tests cannot influence a
// result.
engine::EnvLookup NoEnv() {
    return [](const char*) -> std::optional<std::string> { return std::nullopt; };
}

TEST(GameOptionsTest, TheGameRegistersItsOptionsAndName) {
    GameOptions game;
    const engine::Program program = GameProgram(game);
    const std::vector<std::string_view> args = {"--autoplay",      "5",      "--edit",
                                                "--contact-sheet", "/sheet", "--headless"};
    engine::OptionsResult r = engine::ParseOptions(args, "/opt/bp/bin", NoEnv(), program);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(game.autoplay, 5);
    EXPECT_TRUE(game.edit);
    EXPECT_EQ(game.contactSheet, "/sheet");
    EXPECT_TRUE(r.options.headless);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(engine::Usage(program).rfind("usage: blockpath [options]\n", 0), 0u);
}

TEST(GameOptionsTest, DefaultsWhenAbsent) {
    GameOptions game;
    const engine::Program program = GameProgram(game);
    ASSERT_EQ(engine::ParseOptions({}, "/b", NoEnv(), program).error, "");
    EXPECT_FALSE(game.autoplay.has_value());
    EXPECT_FALSE(game.edit);
    EXPECT_TRUE(game.contactSheet.empty());
}

TEST(GameOptionsTest, RejectsBadValues) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // "3x" shows that digits followed by other characters are refused as a whole. An absent value
    // and an empty one after "=" give different errors.
    const Case cases[] = {
        {{"--autoplay", "0"}, "invalid value '0' for --autoplay"},
        {{"--autoplay", "3x"}, "invalid value '3x' for --autoplay"},
        {{"--autoplay"}, "missing value for --autoplay"},
        {{"--edit=yes"}, "unknown option --edit=yes"},
        {{"--contact-sheet="}, "invalid value '' for --contact-sheet"},
    };
    for (const Case& c : cases) {
        GameOptions game;
        EXPECT_EQ(engine::ParseOptions(c.args, "/b", NoEnv(), GameProgram(game)).error, c.error)
            << c.args.front();
    }
}

TEST(GameOptionsTest, UsageListsTheGamesOptions) {
    GameOptions game;
    const std::string usage = engine::Usage(GameProgram(game));
    for (const char* line : {"  --autoplay N ", "  --edit ", "  --contact-sheet DIR "})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace app
