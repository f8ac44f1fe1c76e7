/*
 * Runs the blockpath-files program through a shell and checks its exit status and output. One test
 * encodes JSON from standard input, reads the resulting file through the engine's Files and
 * JsonManager, then decodes it with the tool again. The other expects a non-zero status for
 * unusable input and no output file after a rejected encode.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/Files.h"
#include "foundation/JsonManager.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
};

Result Shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string out;
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    // pclose gives a wait status, not the plain exit code: on Linux an exit code of 1 arrives as
    // 256. Callers therefore compare it only with 0.
    return {pclose(pipe), out};
}

const std::string kTool = std::string(BP_BIN_DIR) + "/blockpath-files";

class FilesToolTest : public testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so a missing binary gives one clear
    // message.
    void SetUp() override { ASSERT_TRUE(fs::exists(kTool)) << "build the blockpath-files target first"; }
    testutil::TempDir dir;
};

TEST_F(FilesToolTest, EncodedFileIsReadByTheGameAndDecodedBack) {
    const fs::path json = dir.path() / "in.json";
    std::ofstream(json) << "{ \"orderItems\" : [ {\"id\": 3} ] }\n";
    const fs::path file = dir.path() / "save" / "Order.json";
    ASSERT_EQ(Shell("'" + kTool + "' encode '" + file.string() + "' < '" + json.string() + "'").status, 0);

    engine::Files files(dir.path() / "data", dir.path() / "save");
    const JsonManager manager(files);
    const auto record = manager.Read<nlohmann::ordered_json>();
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["orderItems"][0]["id"], 3);

    const Result decoded = Shell("'" + kTool + "' decode '" + file.string() + "'");
    EXPECT_EQ(decoded.status, 0);
    // Decoding prints compact JSON plus a newline, so the spaces of the input are gone.
    EXPECT_EQ(decoded.out, "{\"orderItems\":[{\"id\":3}]}\n");
}

TEST_F(FilesToolTest, RefusesWhatItCannotHandle) {
    const fs::path plain = dir.path() / "plain.json";
    std::ofstream(plain) << "{\"a\":1}";
    EXPECT_NE(Shell("'" + kTool + "' decode '" + plain.string() + "' 2>/dev/null").status, 0);
    EXPECT_NE(Shell("'" + kTool + "' decode '" + (dir.path() / "missing").string() + "' 2>/dev/null").status,
              0);
    EXPECT_NE(
        Shell("echo 'not json' | '" + kTool + "' encode '" + (dir.path() / "x").string() + "' 2>/dev/null")
            .status,
        0);
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
    EXPECT_NE(Shell("'" + kTool + "' frobnicate x 2>/dev/null").status, 0);
}

}  // namespace
