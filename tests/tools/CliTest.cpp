// Runs the blockpath-levels binary as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(BP_BIN_DIR) / "blockpath-levels";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty string, so callers that care must check that it exists.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// tool is started.
void Spit(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct ToolRun {
    int code;
    std::string out, err;
};

// Runs the tool through the shell. The arguments are passed on as they are, so callers put quotes
// around their paths. Each call overwrites the two output files, and a test with several runs sees
// only the latest output.
ToolRun Tool(const std::string& args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string command =
        "'" + kTool.string() + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // system returns a wait status and not an exit code. A tool ended by a signal becomes -1,
    // which no real exit code can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

class Cli : public testing::Test {
  protected:
    // The test's name and the process id keep parallel runs apart. Removing the directory first
    // clears what an aborted run with the same id may have left.
    void SetUp() override {
        scratch_ =
            fs::temp_directory_path() /
            ("bp-levels-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "levels");
    }
    void TearDown() override { fs::remove_all(scratch_); }
    fs::path Levels() const { return scratch_ / "levels"; }
    fs::path scratch_;
};

// Cells are numbered row by row, so 2, 1, 0 is a straight line in the top row. It is 3 wide and 1
// high, and (6 - 3) / 2 = 1.5 and (6 - 1) / 2 = 2.5 centre it on the grid.
constexpr const char* kSound =
    R"({"level":1,"col":6,"row":6,"destIndex":2,"blockIndex":[1,0],"xOffset":1.5,"yOffset":2.5})";

// A file's content and the rule it has to be reported under. Neighbouring numbers are not enough
// for a step: 12 to 11 goes from the start of row 2 to the end of row 1, and 14 to 7 is a
// diagonal. Both break the adjacency rule.
struct BrokenFile {
    const char* text;
    const char* rule;
};

// Level 1 is sound; level k + 2 holds kBroken[k].
const BrokenFile kBroken[] = {
    {R"({"level":2,"col":6,)", "not-json"},
    {"[2]", "not-object"},
    {R"({"level":4,"col":6,"row":6,"destIndex":8,"blockIndex":[7,6],"xOffset":0.0})", "missing-key"},
    {R"({"level":5,"col":6,"row":"6","destIndex":8,"blockIndex":[7,6],"xOffset":0,"yOffset":0})",
     "wrong-type"},
    {R"({"level":6,"col":6,"row":6,"destIndex":8,"blockIndex":[],"xOffset":0,"yOffset":0})", "empty-stroke"},
    {R"({"level":7,"col":6,"row":6,"destIndex":36,"blockIndex":[30],"xOffset":0,"yOffset":0})",
     "cell-out-of-range"},
    {R"({"level":8,"col":6,"row":6,"destIndex":13,"blockIndex":[13,12],"xOffset":0,"yOffset":0})",
     "cell-repeated"},
    {R"({"level":9,"col":6,"row":6,"destIndex":12,"blockIndex":[11,10],"xOffset":0,"yOffset":0})",
     "step-not-adjacent"},
    {R"({"level":10,"col":6,"row":6,"destIndex":14,"blockIndex":[7],"xOffset":0,"yOffset":0})",
     "step-not-adjacent"},
    {R"({"level":11,"col":0,"row":6,"destIndex":1,"blockIndex":[0],"xOffset":0,"yOffset":0})", "grid-size"},
    // level 1 mirrored and moved: the same level up to symmetry
    {R"({"level":12,"col":6,"row":6,"destIndex":21,"blockIndex":[22,23],"xOffset":0,"yOffset":0})",
     "repeated-shape"},
};

TEST_F(Cli, ValidateNamesEachBrokenFileWithItsRuleAndFails) {
    Spit(Levels() / "level1.json", kSound);
    const int count = static_cast<int>(std::size(kBroken));
    for (int k = 0; k < count; ++k)
        Spit(Levels() / ("level" + std::to_string(k + 2) + ".json"), kBroken[k].text);
    const ToolRun run = Tool("validate '" + Levels().string() + "'", scratch_);
    EXPECT_EQ(run.code, 1) << run.err;
    for (int k = 0; k < count; ++k) {
        const std::string prefix = "level" + std::to_string(k + 2) + ".json: ";
        // The colon after the rule makes the name match to its end, and the prefix ties it to its
        // own file.
        EXPECT_NE(run.err.find(prefix + kBroken[k].rule + ":"), std::string::npos)
            << prefix << kBroken[k].rule << "\n"
            << run.err;
    }
    // The name must not appear anywhere in the errors, not even in the message about level 12,
    // which repeats the shape of level 1. The text "level11.json" does not contain it.
    EXPECT_EQ(run.err.find("level1.json"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(std::to_string(count + 1) + " level files, " + std::to_string(count) + " broken"),
              std::string::npos)
        << run.out;
}

TEST_F(Cli, ValidateReportsAGapInTheNumbering) {
    Spit(Levels() / "level1.json", kSound);
    Spit(Levels() / "level3.json",
         R"({"level":3,"col":6,"row":6,"destIndex":8,"blockIndex":[7,6],"xOffset":0,"yOffset":0})");
    const ToolRun run = Tool("validate '" + Levels().string() + "'", scratch_);
    EXPECT_EQ(run.code, 1);
    // Exit code 1 also stands for broken files, so only the message shows that the gap was
    // noticed.
    EXPECT_NE(run.err.find("level2.json is missing"), std::string::npos) << run.err;
}

TEST_F(Cli, ValidateWritesTheChartOfASoundDirectory) {
    Spit(Levels() / "level1.json", kSound);
    Spit(Levels() / "level2.json",
         R"({"level":2,"col":6,"row":6,"destIndex":8,"blockIndex":[7,1,0,6],"xOffset":0,"yOffset":0})");
    const ToolRun run = Tool(
        "validate '" + Levels().string() + "' --chart '" + (scratch_ / "c.svg").string() + "'", scratch_);
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string svg = Slurp(scratch_ / "c.svg");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // file begins.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<circle"), std::string::npos);
}

TEST_F(Cli, SolvePrintsTheFiguresOfAFullGridCorner) {
    // 3 x 3 from a corner: 8 strokes.
    Spit(
        Levels() / "level1.json",
        R"({"level":1,"col":3,"row":3,"destIndex":2,"blockIndex":[5,4,3,6,7,8,1,0],"xOffset":0,"yOffset":0})");
    ToolRun run = Tool("solve '" + (Levels() / "level1.json").string() + "'", scratch_);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("solvable: yes\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("solutions: 8\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("solution: 0 "), std::string::npos) << run.out;
    // The count stops at the cap, and the plus sign marks the 3 as a lower bound of the real 8.
    run = Tool("solve '" + (Levels() / "level1.json").string() + "' --cap 3", scratch_);
    EXPECT_NE(run.out.find("solutions: 3+ (cap reached)\n"), std::string::npos) << run.out;
    run = Tool("solve '" + (Levels() / "missing.json").string() + "'", scratch_);
    // A file that cannot be read and a wrong command line both give 2, apart from the 1 of a
    // failed validation.
    EXPECT_EQ(run.code, 2);
    run = Tool("solve", scratch_);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

// The one recorded command, as the README gives it.
std::string RecordedGenerateArguments() {
    const std::string readme = Slurp(fs::path(BP_SOURCE_DIR) / "tools/levelgen/README.md");
    std::smatch match;
    const std::regex command(R"(blockpath-levels generate (--count \d+ --seed \d+) --out data/Map)");
    // Only the count and the seed are captured, so the caller can send the output to its scratch
    // directory. The match refers into the local text, so the result is copied out before
    // returning.
    return std::regex_search(readme, match, command) ? match[1].str() : "";
}

TEST_F(Cli, RecordedCommandReproducesThePackagedLevelsByteForByte) {
    const std::string args = RecordedGenerateArguments();
    ASSERT_FALSE(args.empty()) << "no generate command in tools/levelgen/README.md";
    const ToolRun run = Tool("generate " + args + " --out '" + Levels().string() + "'", scratch_);
    ASSERT_EQ(run.code, 0) << run.err;
    const fs::path packaged = fs::path(BP_SOURCE_DIR) / "data/Map";
    int compared = 0;
    for (int n = 1; n <= 650; ++n) {
        const std::string name = "level" + std::to_string(n) + ".json";
        // Two files that are both absent would read as equal empty strings, so the packaged one
        // has to exist first. A generated level that is absent then fails the comparison.
        ASSERT_TRUE(fs::exists(packaged / name)) << name;
        EXPECT_EQ(Slurp(Levels() / name), Slurp(packaged / name)) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 650);
}

}  // namespace
