/*
 * Tests reading the economy limits from JSON, by path or from text. A value that is missing or
 * unusable is replaced by the one a default-constructed EconomyLimits holds, while usable ones
 * beside it are kept. Fallbacks are logged, and the tests check the log as well as the values.
 */
#include <gtest/gtest.h>

#include "economy/EconomyLimits.h"
#include "engine/Log.h"

namespace {

using economy::EconomyLimits;

class Limits : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetCapture(&log); }
    // The capture points at a member, so it is ended before the fixture and its string are
    // destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }

    std::string log;
};

TEST_F(Limits, PackagedFileHoldsLimitsTheFormulasNeed) {
    const EconomyLimits limits = economy::LoadEconomyLimits(BP_SOURCE_DIR "/data/QConfig/Economy.json");
    EXPECT_GT(limits.amazonLimit, 995);
    EXPECT_GE(limits.usdLimit, 300);
    // Fewer would stall the new-fragment draw; more would leave every prize one short forever.
    EXPECT_EQ(limits.debrisLimit, 23);
    EXPECT_TRUE(Logged("Economy: limits from"));
    EXPECT_FALSE(Logged("using"));
}

TEST_F(Limits, MissingOrBrokenFileFallsBackToBuiltIns) {
    const EconomyLimits builtIn;
    const EconomyLimits missing = economy::LoadEconomyLimits("/nonexistent/Economy.json");
    EXPECT_EQ(missing.usdLimit, builtIn.usdLimit);
    EXPECT_TRUE(Logged("cannot read /nonexistent/Economy.json"));
    // The array and null are valid JSON but no objects, so they are refused like the broken texts.
    for (const char* text : {"{", "[1, 2]", "", "null"}) {
        // Cleared so that a message from the previous text cannot satisfy the check below.
        log.clear();
        const EconomyLimits broken = economy::ParseEconomyLimits(text, "test");
        EXPECT_EQ(broken.amazonLimit, builtIn.amazonLimit) << text;
        EXPECT_EQ(broken.debrisLimit, builtIn.debrisLimit) << text;
        EXPECT_TRUE(Logged("not a JSON object")) << text;
    }
}

TEST_F(Limits, EachBadValueKeepsItsBuiltIn) {
    const EconomyLimits builtIn;
    const EconomyLimits limits =
        economy::ParseEconomyLimits(R"({"amazonLimit": 990, "usdLimit": 450, "debrisLimit": "30"})", "test");
    // 990 is a number but is refused; the text "30" is refused although the number 30 is accepted
    // below.
    EXPECT_EQ(limits.amazonLimit, builtIn.amazonLimit);
    EXPECT_EQ(limits.usdLimit, 450);
    EXPECT_EQ(limits.debrisLimit, builtIn.debrisLimit);
    EXPECT_TRUE(Logged("amazonLimit = 990"));
    EXPECT_TRUE(Logged("debrisLimit = \"30\""));

    log.clear();
    const EconomyLimits partial = economy::ParseEconomyLimits(R"({"debrisLimit": 30})", "test");
    EXPECT_EQ(partial.debrisLimit, 30);
    EXPECT_EQ(partial.usdLimit, builtIn.usdLimit);
    EXPECT_TRUE(Logged("has no usdLimit"));
}

TEST_F(Limits, HostileValuesAreLoggedInShort) {
    const EconomyLimits builtIn;
    // The brackets match, so this is well-formed JSON that has to be turned away for its depth
    // alone.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const EconomyLimits nested = economy::ParseEconomyLimits(R"({"amazonLimit": )" + deep + "}", "test");
    EXPECT_EQ(nested.amazonLimit, builtIn.amazonLimit);
    EXPECT_TRUE(Logged("test is not a JSON object (nested deeper than 64 levels)")) << log.substr(0, 300);

    log.clear();
    const std::string longText = "\"" + std::string(100'000, '9') + "\"";
    const EconomyLimits text = economy::ParseEconomyLimits(R"({"usdLimit": )" + longText + "}", "test");
    EXPECT_EQ(text.usdLimit, builtIn.usdLimit);
    EXPECT_TRUE(Logged("usdLimit = \"999")) << log.substr(0, 300);
    // The refused text is 100,000 characters long, so the logged value must have been cut.
    EXPECT_LT(log.size(), 1000u);
}

}  // namespace
