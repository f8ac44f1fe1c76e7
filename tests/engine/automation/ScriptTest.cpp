#include <gtest/gtest.h>

#include "engine/automation/Script.h"

namespace engine {
namespace {

TEST(ScriptTest, CommandsKeepTheirLineNumbers) {
    auto commands = ParseScript(
        "\xEF\xBB\xBF# setup\r\n"
        "wait 0.5\r\n"
        "\n"
        "   tap 540   960   # the middle\n"
        "type a#b@mail.com\n"
        "tap-node SettlementPanel/doubleBtn");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].name, "wait");
    EXPECT_EQ(commands[0].args, std::vector<std::string>{"0.5"});
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].args, (std::vector<std::string>{"540", "960"}));
    EXPECT_EQ(commands[1].rest, "540   960");
    EXPECT_EQ(commands[2].name, "type");
    EXPECT_EQ(commands[2].rest, "a#b@mail.com") << "a '#' inside a word is text";
    EXPECT_EQ(commands[3].line, 6);
    EXPECT_EQ(commands[3].rest, "SettlementPanel/doubleBtn");
}

TEST(ScriptTest, TypedTextKeepsInnerSpacing) {
    auto commands = ParseScript("type  Ann  Lee \t\nup\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].rest, "Ann  Lee");
    EXPECT_TRUE(commands[1].args.empty());
    EXPECT_EQ(commands[1].rest, "");
}

TEST(ScriptTest, BlankAndCommentOnlyScriptsHaveNoCommands) {
    EXPECT_TRUE(ParseScript("").empty());
    EXPECT_TRUE(ParseScript("\n\n# only a comment\n   \t\n").empty());
}

}  // namespace
}  // namespace engine
