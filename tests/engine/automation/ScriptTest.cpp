/*
 * Checks how script text is split into commands with their line numbers, words and remaining text,
 * and how arbitrary text is quoted to fit on one script line. Quoting, parsing and unquoting are
 * chained, so the parser's handling of '#' and spaces is tested together with the escapes.
 * Malformed quoting has to fail with a given reason.
 */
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
    // `args` splits at spaces, while `rest` keeps the inner spacing and loses only the outer
    // spaces and the trailing comment.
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

// Recorded text must come back byte for byte through a script line, whatever was typed.
TEST(ScriptTest, QuotedTextSurvivesAScriptLine) {
    // The entry with a NUL passes its length explicitly, because a string built from the bare
    // literal would stop at that byte.
    const std::string texts[] = {
        "",
        "ann@mail.com",
        "  two  spaces  ",
        "a #1 and # at the start",
        "#",
        "say \"hi\" \\ back",
        "line\nbreak\ttab\rreturn",
        std::string("nul\0bell\a\x7f", sizeof "nul\0bell\a\x7f" - 1),
        "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 Vi\u1ec7t \u4e2d\u6587 \U0001F600",
        "\\x41 is not an escape here",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The real comment at the end shows that the parser still cuts there, but not at a '#'
        // inside the quoted text.
        const std::string line = "insert-text " + QuoteScriptText(text) + "   # typed";
        // A raw newline would split the text over two script lines, so it has to be escaped.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const std::vector<ScriptCommand> commands = ParseScript(line);
        ASSERT_EQ(commands.size(), 1u);
        std::string back, error;
        ASSERT_TRUE(UnquoteScriptText(commands[0].rest, back, error)) << error;
        EXPECT_EQ(back, text);
    }
    EXPECT_EQ(QuoteScriptText("a #1"), "\"a \\#1\"");
    EXPECT_EQ(QuoteScriptText("\x01"), "\"\\x01\"");
}

TEST(ScriptTest, BadlyQuotedTextIsRefusedWithAReason) {
    // A single quote mark cannot both open and close the text, so it counts as unquoted. In the
    // "end" case the last quote closes the text, which leaves the backslash before it with nothing
    // to escape.
    const std::pair<const char*, const char*> cases[] = {
        {"hello", "text must be in double quotes"},
        {"\"open", "text must be in double quotes"},
        {"\"", "text must be in double quotes"},
        {"\"a\"b\"", "a quote inside the text must be written \\\""},
        {"\"end\\\"", "the text ends in a lone backslash"},
        {"\"\\q\"", "unknown escape \\q"},
        {"\"\\x4\"", "\\x needs two hexadecimal digits"},
        {"\"\\xZZ\"", "\\x needs two hexadecimal digits"},
    };
    for (const auto& [quoted, reason] : cases) {
        std::string text = "left", error;
        EXPECT_FALSE(UnquoteScriptText(quoted, text, error)) << quoted;
        EXPECT_EQ(error, reason) << quoted;
    }
}

}  // namespace
}  // namespace engine
