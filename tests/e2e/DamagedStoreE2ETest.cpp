// A store the game wrote, damaged by one flipped bit of its header while the game was
// closed: the next start keeps the damaged file aside and carries on from the same level
// with the same balance.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;
using flowtest::HeadlessRun;

// Position of one bit in prefs.db: byte counts from the start of the file, bit from the lowest bit
// of that byte. The text only labels the failing case in the test output.
struct Flip {
    int byte;
    int bit;
    const char* what;
};

std::string DebugLog(const HeadlessRun& run) {
    std::ifstream in(run.Save() / "debug.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One session wins level 1 and takes the payout; its save is then the starting point of each
// damaged start, so the cases do not build on each other.
TEST(DamagedStoreE2ETest, ProgressAndBalanceSurviveAFlippedHeaderBit) {
    HeadlessRun run(fs::temp_directory_path() / "bp_damaged_store");
    const fs::path dump = run.Dir() / "dump.json";
    const fs::path played = run.Dir() / "played";
    ASSERT_EQ(run.Run("wait 8\nsolve\nwait 3.5\ntap-node SettlementPanel/doubleBtn\nwait 12\ndump " +
                      dump.string() + "\n"),
              0);
    const nlohmann::json before = HeadlessRun::ReadJson(dump);
    ASSERT_EQ(before["levelIndex"], 2);
    const std::string money = HeadlessRun::PrefText(before, "MoneyCount");
    ASSERT_EQ(money, "80");
    fs::copy(run.Save(), played, fs::copy_options::recursive);

    const Flip flips[] = {
        {0, 0, "the format's name"},     {16, 4, "the page size"},      {39, 0, "the free-page count"},
        {21, 6, "the payload fraction"}, {63, 0, "the schema version"},
    };
    for (const Flip& flip : flips) {
        SCOPED_TRACE(flip.what);
        // Emptying the save first lets the copy succeed, as it refuses existing files, and clears
        // the file set aside by the previous case, so the expected name ends in 1 each time.
        fs::remove_all(run.Save());
        fs::copy(played, run.Save(), fs::copy_options::recursive);
        ASSERT_FALSE(fs::exists(run.Save() / "prefs.db-wal")) << "the game left its log unfolded";
        {
            // Opening for both reading and writing keeps the file's contents; output alone would
            // truncate it.
            std::fstream f(run.Save() / "prefs.db", std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(flip.byte);
            const int byte = f.get();
            f.seekp(flip.byte);
            // XOR changes just the chosen bit: bit 0 of byte 0 turns the S (0x53) of SQLite's
            // header into R (0x52).
            f.put(static_cast<char>(byte ^ (1 << flip.bit)));
            ASSERT_TRUE(f);
        }
        ASSERT_EQ(run.Run("wait 8\nexpect-no-node AgreementPanel\ndump " + dump.string() + "\n"), 0);
        const nlohmann::json after = HeadlessRun::ReadJson(dump);
        EXPECT_EQ(after["levelIndex"], 2);
        EXPECT_EQ(HeadlessRun::PrefText(after, "MoneyCount"), money);
        EXPECT_TRUE(fs::exists(run.Save() / "prefs.db.unreadable-1"));
        const std::string log = DebugLog(run);
        EXPECT_NE(log.find("rows of " + (run.Save() / "prefs.db.unreadable-1").string() + ", 0 lost"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("not an error"), std::string::npos) << log;
    }
}

}  // namespace
