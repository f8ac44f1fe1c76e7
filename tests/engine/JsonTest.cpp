/*
 * Feeds the JSON helpers hostile or oversized input and checks that the results stay bounded and
 * valid. A refused document comes back as a discarded value with a reason in the problem string,
 * while an accepted one leaves that string empty. The writing and excerpt functions are checked
 * for valid UTF-8 and short output.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"

namespace engine {
namespace {

// Nested(3) gives "[[[]]]".
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(ParseJson, RefusesDocumentsNestedDeeperThanTheLimit) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    // The object counts as a level too, so around 64 arrays it makes 65. The two texts a million
    // deep would exhaust the stack if they were followed to the bottom, and the one cut short must
    // be refused for its depth, not for its missing end.
    const Case cases[] = {
        {"arrays at the limit", Nested(kJsonDepthLimit), true},
        {"arrays one past it", Nested(kJsonDepthLimit + 1), false},
        {"objects past it", R"({"a":)" + Nested(kJsonDepthLimit, '[', ']') + "}", false},
        {"a million arrays", Nested(1'000'000), false},
        {"deep and cut short", std::string(1'000'000, '['), false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, since an empty string is what shows success.
        std::string problem;
        const nlohmann::json doc = ParseJson(c.text, &problem);
        EXPECT_EQ(!doc.is_discarded(), c.read) << c.name;
        EXPECT_EQ(problem.empty(), c.read) << c.name << ": " << problem;
        if (c.read) {
            // What was read can be written again without running out of stack.
            EXPECT_EQ(JsonText(doc), c.text) << c.name;
        } else {
            EXPECT_EQ(problem, "nested deeper than 64 levels") << c.name;
        }
    }
}

TEST(ParseJson, ReportsASyntaxErrorInBoundedText) {
    std::string problem;
    EXPECT_TRUE(ParseJson<nlohmann::ordered_json>(R"({"a":1,)", &problem).is_discarded());
    EXPECT_NE(problem.find("syntax error"), std::string::npos) << problem;

    // An unterminated string of a megabyte: the parser quotes all of it.
    const std::string longString = "[\"" + std::string(1'000'000, 'x');
    // The same string is passed again and must hold the new message alone.
    EXPECT_TRUE(ParseJson(longString, &problem).is_discarded());
    EXPECT_LT(problem.size(), 200u) << problem.substr(0, 200);
    EXPECT_NE(problem.find("syntax error"), std::string::npos) << problem.substr(0, 200);
}

TEST(JsonText, ReplacesBytesThatAreNotUtf8) {
    // Byte ff is not valid in UTF-8, and c3 opens a two-byte character that never comes. The
    // literal is split because the b would otherwise be read as another hex digit.
    const nlohmann::json value = {{"name", std::string("a\xff"
                                                       "b\xc3")}};
    EXPECT_EQ(JsonText(value),
              "{\"name\":\"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\"}");
    // Two bytes of an unfinished three-byte character give one replacement, not two.
    EXPECT_EQ(JsonText(nlohmann::json::array({"\xe2\x82"}), 1), "[\n \"\xef\xbf\xbd\"\n]");
}

TEST(JsonExcerpt, KeepsLogLinesShort) {
    const std::pair<nlohmann::json, std::string> cases[] = {
        {nlohmann::json(12), "12"},
        {nlohmann::json("short"), "\"short\""},
        {nlohmann::json::parse(Nested(40)), "an array of 1 entries"},
        {nlohmann::json{{"a", 1}, {"b", 2}}, "an object of 2 keys"},
        {nlohmann::json(std::string("\xff")), "\"\xef\xbf\xbd\""},
    };
    // Containers are described by their outermost level: 40 nested arrays count as 1 entry.
    for (const auto& [value, excerpt] : cases) EXPECT_EQ(JsonExcerpt(value), excerpt);

    const std::string excerpt = JsonExcerpt(nlohmann::json(std::string(100'000, 'y')));
    EXPECT_EQ(excerpt.substr(0, 4), "\"yyy");
    // The size is that of the written text, 100000 letters and two quotes.
    EXPECT_NE(excerpt.find("(100002 bytes)"), std::string::npos) << excerpt;
    EXPECT_LT(excerpt.size(), 200u);
}

TEST(Excerpt, CutsOnACharacterBoundary) {
    // 'é' is two bytes; a cut through it would leave half a character.
    const std::string text = std::string(119, 'a') + "\xc3\xa9" + "zz";
    const std::string cut = Excerpt(text);
    EXPECT_EQ(cut.substr(0, 120), std::string(119, 'a') + ".") << cut;
    EXPECT_EQ(Excerpt("short"), "short");
}

}  // namespace
}  // namespace engine
