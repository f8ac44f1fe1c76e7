/*
 * Pins the text form of a level record in both directions. WriteLevelJson is compared with exact
 * text, and ReadLevelJson is fed sound, partial and broken text. A read returns a record plus a
 * list of faults, and the tests separate two grades: Complete, with nothing missing, and Usable,
 * where absent keys took defaults. Broken input goes through one parameterised test that looks for
 * an expected problem and key. The last test covers how the record turns its stored cells into a
 * stroke.
 */
#include <gtest/gtest.h>

#include "level/LevelJson.h"

namespace game {
namespace {

TEST(LevelJson, WritesTheSevenKeysInRecordOrderCompactly) {
    LevelDataMsg msg(12, 6, 6, 14, {8, 2, 3});
    msg.xOffset = 0.5f;
    msg.yOffset = -1;
    EXPECT_EQ(
        WriteLevelJson(msg),
        R"({"level":12,"col":6,"row":6,"destIndex":14,"blockIndex":[8,2,3],"xOffset":0.5,"yOffset":-1.0})");
}

TEST(LevelJson, OffsetsAreWrittenAsTheirShortestFloatText) {
    LevelDataMsg msg(1, 6, 6, 1, {0});
    // 0.1f is not exactly 0.1; printed as a double it would come out as 0.10000000149011612, so
    // the writer has to format at float precision.
    msg.xOffset = 0.1f;
    msg.yOffset = -0.0f;
    const std::string text = WriteLevelJson(msg);
    EXPECT_NE(text.find(R"("xOffset":0.1,)"), std::string::npos) << text;
    // The closing brace pins yOffset as the last key, and the pattern has no room for a minus
    // sign, so negative zero must be written as plain 0.0.
    EXPECT_NE(text.find(R"("yOffset":0.0})"), std::string::npos) << text;
}

TEST(LevelJson, ReadsBackWhatItWrites) {
    LevelDataMsg msg(650, 6, 6, 35, {34, 28, 29});
    msg.xOffset = 1.5f;
    msg.yOffset = 2.5f;
    const LevelJsonResult read = ReadLevelJson(WriteLevelJson(msg));
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.msg, msg);
}

TEST(LevelJson, MissingKeysTakeTheRecordDefaultsAndAreListed) {
    const LevelJsonResult read = ReadLevelJson(R"({"destIndex":3,"blockIndex":[2,1]})");
    EXPECT_TRUE(read.Usable());
    EXPECT_FALSE(read.Complete());
    EXPECT_EQ(read.msg.row, 6);
    EXPECT_EQ(read.msg.col, 6);
    EXPECT_EQ(read.msg.level, 0);
    EXPECT_EQ(read.msg.xOffset, 0);
    EXPECT_EQ(read.msg.destIndex, 3);
    std::vector<std::string> missing;
    for (const auto& fault : read.faults) {
        // Defaults are accepted for absent keys alone, so no other problem may show up here. The
        // names come in record order, whatever order the text used.
        EXPECT_EQ(fault.problem, LevelJsonProblem::MissingKey);
        missing.push_back(fault.key);
    }
    EXPECT_EQ(missing, (std::vector<std::string>{"level", "col", "row", "xOffset", "yOffset"}));
}

struct BadText {
    const char* name;
    const char* text;
    LevelJsonProblem problem;
    // Empty when the fault concerns the whole text rather than one key.
    const char* key;
};

class LevelJsonRejects : public testing::TestWithParam<BadText> {};

TEST_P(LevelJsonRejects, NamesTheProblemAndTheKey) {
    const BadText bad = GetParam();
    const LevelJsonResult read = ReadLevelJson(bad.text);
    EXPECT_FALSE(read.Usable());
    ASSERT_FALSE(read.faults.empty());
    bool seen = false;
    // Other faults may be listed beside the expected one, since many of these texts also lack
    // keys. One match on both problem and key is enough.
    for (const auto& fault : read.faults) seen |= fault.problem == bad.problem && fault.key == bad.key;
    EXPECT_TRUE(seen) << read.faults.front().reason;
}

// Five of the seven keys; the tests using it add row and blockIndex themselves to make a complete
// record.
constexpr const char* kRest = R"("level":1,"col":6,"destIndex":1,"xOffset":0,"yOffset":0)";

// The range cases pick values that a careless conversion would let through: 4294967302 is 2^32 +
// 6, which cut to 32 bits gives a plausible row of 6, and 1e60 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelJsonRejects,
    testing::Values(
        BadText{"empty", "", LevelJsonProblem::NotJson, ""},
        BadText{"cutShort", R"({"level":1,)", LevelJsonProblem::NotJson, ""},
        BadText{"array", "[1,2,3]", LevelJsonProblem::NotObject, ""},
        BadText{"rowAsText", R"({"row":"6","blockIndex":[0],"level":1})", LevelJsonProblem::WrongType, "row"},
        BadText{"rowFraction", R"({"row":6.5,"blockIndex":[0]})", LevelJsonProblem::WrongType, "row"},
        BadText{"blockIndexFraction", R"({"row":6,"blockIndex":[0,1.5]})", LevelJsonProblem::WrongType,
                "blockIndex"},
        BadText{"blockIndexNotAList", R"({"row":6,"blockIndex":7})", LevelJsonProblem::WrongType,
                "blockIndex"},
        BadText{"xOffsetAsText", R"({"row":6,"blockIndex":[0],"xOffset":"0.5"})", LevelJsonProblem::WrongType,
                "xOffset"},
        BadText{"yOffsetPastFloat", R"({"row":6,"blockIndex":[0],"yOffset":1e60})",
                LevelJsonProblem::WrongType, "yOffset"},
        BadText{"rowPast32Bits", R"({"row":4294967302,"blockIndex":[0]})", LevelJsonProblem::WrongType,
                "row"},
        // nested past what the library can write back or compare without deep recursion
        BadText{
            "nestedTooDeep",
            R"({"row":6,"blockIndex":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
            LevelJsonProblem::NotJson, ""}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(LevelJson, ParseErrorsCarryTheParsersMessage) {
    const LevelJsonResult read = ReadLevelJson(R"({"level":1,"col":})");
    // Text that does not parse gives a single fault, with no list of missing keys after it.
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_NE(read.faults[0].reason.find("column"), std::string::npos) << read.faults[0].reason;
}

TEST(LevelJson, AcceptsWhitespaceAndAnyKeyOrder) {
    const std::string text = std::string("{ \"row\": 6, \"blockIndex\": [ 2, 1 ], ") + kRest + " }";
    const LevelJsonResult read = ReadLevelJson(text);
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.msg.blockIndex, (std::vector<int>{2, 1}));
}

TEST(LevelJson, ToleratesAByteOrderMark) {
    // The hex escape \xBF ends at the brace because a brace is no hex digit; a digit or a letter
    // from a to f there would be read as part of the escape.
    const LevelJsonResult read =
        ReadLevelJson(std::string("\xEF\xBB\xBF{\"row\":6,\"blockIndex\":[1],") + kRest + "}");
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.msg.StartCell(), 1);
}

TEST(LevelDataMsg, DesignedSolutionRunsFromTheLastListedCellToTheDestination) {
    // blockIndex is stored backwards and without the destination: {8, 7, 1, 0} reversed is 0, 1,
    // 7, 8, and the destination 9 is added at the end.
    const LevelDataMsg msg(3, 6, 6, 9, {8, 7, 1, 0});
    EXPECT_EQ(msg.StartCell(), 0);
    EXPECT_EQ(msg.DesignedSolution(), (std::vector<int>{0, 1, 7, 8, 9}));
    EXPECT_EQ(msg.xOffset, 0);
    EXPECT_EQ(msg.yOffset, 0);
    // A default record lists no cells, and -1 marks the missing start.
    EXPECT_EQ(LevelDataMsg().StartCell(), -1);
}

}  // namespace
}  // namespace game
