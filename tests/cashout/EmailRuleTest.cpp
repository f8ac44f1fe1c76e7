// The e-mail rule of the cash-out dialog against the shared table, and its bounds.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cashout/EmailRule.h"

namespace {

TEST(EmailRule, EveryRowOfTheSharedTable) {
    std::ifstream in(std::string(BP_TEST_DATA_DIR) + "/email-rule.tsv");
    ASSERT_TRUE(in) << "email-rule.tsv not found";
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.rfind('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string text = nlohmann::json::parse(line.substr(0, tab)).get<std::string>();
        const std::string expected = line.substr(tab + 1);
        ASSERT_TRUE(expected == "true" || expected == "false") << line;
        EXPECT_EQ(cashout::IsEmail(text), expected == "true") << line.substr(0, tab);
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

TEST(EmailRule, InvalidUtf8IsNotAnAddress) {
    EXPECT_FALSE(cashout::IsEmail("a\xff@b.c"));
    EXPECT_FALSE(cashout::IsEmail(std::string("ab@cd.ef\xc3", 9)));
}

// Texts made to send the search into a long backtrack end quickly, as "not valid" or as the
// answer, instead of stalling the game.
TEST(EmailRule, HostileTextsEndQuickly) {
    const std::string texts[] = {std::string(48000, 'a').append("@"), std::string(100000, 'a'),
                                 std::string("a").append(50000, '.').append("@b"),
                                 std::string(30000, 'a').append("@").append(30000, 'b')};
    for (const std::string& text : texts) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(cashout::IsEmail(text));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 500) << text.size();
    }
}

}  // namespace
