/*
 * Checks how records travel between C++ structs and files. A struct becomes JSON text; in the save
 * directory that text is encrypted and stored as Base64 behind a byte order mark, while in the
 * data directory it stays plain. JsonManager saves and reads whole records, and QUtil keeps single
 * items in the same format with a cache in front. Many tests write through one of these and then
 * look at the file itself through SaveBytes or Decoded, so the format is checked as well as the
 * round trip.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "foundation/Base64.h"
#include "foundation/JsonManager.h"
#include "foundation/QUtil.h"
#include "foundation/Serialization.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

struct OrderItem {
    int id = 0;
    std::string email;
    long long createTime = 0;
    double amount = 0;
};
// The order of the fields here is the order of the keys in the file, and the tests that compare
// whole JSON texts depend on it.
BP_JSON_RECORD(OrderItem, id, email, createTime, amount)

struct OrderCount {
    std::vector<OrderItem> orderItems;
};
// Saved without a name, this record goes to Order.json, not to a file called after the full type
// name.
BP_JSON_RECORD(OrderCount, orderItems)

class RecordFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(files.DataDir());
        fs::create_directories(files.SaveDir());
        engine::Log::SetCapture(&log);
    }
    // The captured text is a member of the fixture, so the logger has to let go of it before the
    // fixture is destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }

    std::string SaveBytes(const std::string& name) const {
        // The marker keeps a missing file apart from an empty one and makes a failed comparison
        // readable.
        return files.ReadSave(name).value_or("<missing>");
    }
    std::string Decoded(const std::string& name) const {
        // Decodes with the default key. A missing file also ends up as undecipherable, because its
        // marker is not an encoded record.
        return RecordStorage::DecodeFile(RecordCipher(), SaveBytes(name)).value_or("<undecipherable>");
    }
    void PutSave(const std::string& name, const std::string& bytes) const {
        // Goes around the manager, so a test can plant damaged bytes. The temporary stream closes
        // at the end of the statement, so the file is complete before anything reads it.
        std::ofstream(files.SavePath(name), std::ios::binary) << bytes;
    }

    testutil::TempDir dir;
    engine::Files files{dir.path() / "data", dir.path() / "save"};
    std::string log;
};

OrderCount TwoOrders() {
    // The stamps need more than 32 bits and differ by one, so a narrower field or a float would
    // lose them. Both amounts are exact in binary, which keeps their text predictable.
    return {{{1, "a@example.com", 1766000000000LL, 300.0}, {2, "b@example.com", 1766000000001LL, 0.5}}};
}

TEST_F(RecordFilesTest, RecordRoundTripsWithKeysInDeclarationOrder) {
    JsonManager manager(files);
    ASSERT_TRUE(manager.Save(TwoOrders()));
    EXPECT_EQ(Decoded("Order.json"),
              R"({"orderItems":[{"id":1,"email":"a@example.com","createTime":1766000000000,"amount":300.0},)"
              R"({"id":2,"email":"b@example.com","createTime":1766000000001,"amount":0.5}]})");
    const auto back = manager.Read<OrderCount>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->orderItems.size(), 2u);
    EXPECT_EQ(back->orderItems[1].email, "b@example.com");
    EXPECT_EQ(back->orderItems[0].createTime, 1766000000000LL);
}

TEST_F(RecordFilesTest, FileLayoutIsByteOrderMarkThenBase64Only) {
    JsonManager manager(files);
    ASSERT_TRUE(manager.Save(TwoOrders()));
    const std::string bytes = SaveBytes("Order.json");
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::string body = bytes.substr(3);
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const auto cipher = Base64::Decode(body);
    ASSERT_TRUE(cipher);
    // AES works on blocks of 16 bytes and padding fills up the last one, so the encrypted text is
    // a whole number of blocks.
    EXPECT_EQ(cipher->size() % 16, 0u);
}

// The stored files must stay readable by any standard AES tool, not just by this code.
TEST_F(RecordFilesTest, FileDecodesWithTheOpensslCommandLine) {
    JsonManager manager(files);
    ASSERT_TRUE(manager.Save(TwoOrders()));
    const fs::path body = dir.path() / "body.b64";
    // Drops the three bytes of the mark, which are not part of the Base64 text that openssl is
    // given.
    std::ofstream(body, std::ios::binary) << SaveBytes("Order.json").substr(3);
    std::string hexKey;
    for (unsigned char c : RecordCipher::DefaultKey()) {
        char buf[3];
        // Two digits for each byte, with a leading zero where needed: a byte of 5 must give 05, or
        // all later digits would shift. The buffer holds both digits and the terminator.
        std::snprintf(buf, sizeof buf, "%02x", c);
        hexKey += buf;
    }
    // ECB mode takes no initialisation vector, so the key is enough. The -A option makes openssl
    // read the Base64 as one long line.
    const std::string command =
        "openssl enc -d -aes-256-ecb -base64 -A -K " + hexKey + " -in '" + body.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    // A pipe may deliver less than a full buffer, so just the n bytes read are appended, until a
    // read returns none.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(out, Decoded("Order.json"));
    EXPECT_EQ(out.substr(0, 15), R"({"orderItems":[)");
}

TEST_F(RecordFilesTest, ShorterRecordLeavesNoTraceOfTheLongerOne) {
    JsonManager manager(files);
    ASSERT_TRUE(manager.Save(TwoOrders()));
    // The second save has to replace the whole file: writing over the start alone would leave the
    // tail of the longer text behind.
    ASSERT_TRUE(manager.Save(OrderCount{}));
    EXPECT_EQ(Decoded("Order.json"), R"({"orderItems":[]})");
}

TEST_F(RecordFilesTest, DefaultsReadNothingAndCreateNothingWithoutAFile) {
    JsonManager manager(files);
    // Reading a record creates no file, unlike GetItem in the local storage tests below, which
    // writes the default it was given.
    EXPECT_EQ(manager.Read<OrderCount>(), std::nullopt);
    EXPECT_FALSE(files.ExistsInSave("Order.json"));
    manager.Remove();  // never saved: nothing happens, nothing is logged
    EXPECT_EQ(log, "");
}

TEST_F(RecordFilesTest, ExplicitNameFolderAndPackagedLocation) {
    JsonManager manager(files);
    // The third argument is put directly before the name without a separator: old_ and Backup give
    // old_Backup.json.
    ASSERT_TRUE(manager.Save(TwoOrders(), "Backup", "old_", DataExistPath::PersistentDataPath));
    EXPECT_TRUE(files.ExistsInSave("old_Backup.json"));
    ASSERT_TRUE(manager.Save(TwoOrders(), "level9", "", DataExistPath::StreamingAssetsPath));
    EXPECT_EQ(files.ReadData("level9.json").value_or("").substr(0, 15), R"({"orderItems":[)");  // plain
    EXPECT_EQ(manager.Read<OrderCount>("level9", "", DataExistPath::StreamingAssetsPath)->orderItems.size(),
              2u);
    manager.Remove("level9", "", DataExistPath::StreamingAssetsPath);
    EXPECT_EQ(files.ReadData("level9.json"), std::nullopt);
}

// An unreadable order book must survive: kept aside before anything writes the name again.
// Integer and enumeration fields of every width and signedness the game's records use.
enum class Stage : unsigned char { First, Second };
// The fields differ in range: count takes 32 bits, stamp 64, and stage 0 to 255, because its base
// type is unsigned char.
struct Counters {
    int count = 0;
    long long stamp = 0;
    Stage stage = Stage::First;
    double amount = 0;
};
BP_JSON_RECORD(Counters, count, stamp, stage, amount)

TEST(JsonRecordFields, ANumberOutsideItsFieldMakesTheRecordNotFit) {
    struct Case {
        const char* json;
        const char* field;  // the field named in the error; empty when the record fits
    };
    // The failing values lie just outside their range or far beyond it: 2147483648 is one above
    // the largest int, and 18446744073709551615 fits an unsigned 64-bit integer but not a signed
    // one. Among the fitting ones, 9223372036854774784.0 is the largest double below 2 to the
    // power of 63, as neighbouring doubles there are 1024 apart.
    const Case cases[] = {
        // A damaged stamp too long for any integer is read as a float beyond the range.
        {R"({"stamp":78888888888888880001})", "stamp"},
        {R"({"stamp":18446744073709551615})", "stamp"},
        {R"({"stamp":9.3e18})", "stamp"},
        {R"({"count":2147483648})", "count"},
        {R"({"count":-2147483649})", "count"},
        {R"({"count":1e10})", "count"},
        {R"({"stage":256})", "stage"},
        {R"({"stage":-1})", "stage"},
        {R"({"count":2147483647,"stamp":-9223372036854775808,"stage":255})", ""},
        {R"({"count":-2147483648.0,"stamp":9223372036854774784.0,"amount":1e300})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        const auto record = JsonRecord::FromText<Counters>(c.json, &error);
        // An empty field name marks a case that must fit: its first character is the terminating
        // zero.
        if (*c.field) {
            EXPECT_EQ(record, std::nullopt);
            EXPECT_NE(error.find(std::string("\"") + c.field + "\" holds"), std::string::npos) << error;
        } else {
            EXPECT_TRUE(record) << error;
        }
    }
    const auto edges =
        JsonRecord::FromText<Counters>(R"({"count":-2147483648.0,"stamp":-9223372036854775808,"stage":255})");
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->count, std::numeric_limits<int>::min());
    EXPECT_EQ(edges->stamp, std::numeric_limits<long long>::min());
    // No enumerator has the value 255, but the base type can hold it, so it is kept as it is.
    EXPECT_EQ(static_cast<int>(edges->stage), 255);
    // A float inside the range is still cut to its integer part, as files have been read.
    EXPECT_EQ(JsonRecord::FromText<Counters>(R"({"count":7.9})")->count, 7);
}

TEST_F(RecordFilesTest, UnreadableRecordIsKeptAsideAndNotOverwritten) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const RecordCipher cipher;
    // Each case gets one stage further than the one before. Ten bytes are no whole AES block; 32
    // bytes are two, but decrypt to something without valid padding. The last two are properly
    // encrypted, so they fail in the JSON parser and then on a field of the wrong type.
    const Case cases[] = {
        {"not Base64", "\xEF\xBB\xBFnot base64 at all!"},
        {"wrong length", "\xEF\xBB\xBF" + Base64::Encode("0123456789")},
        {"wrong padding", "\xEF\xBB\xBF" + Base64::Encode(std::string(32, 'x'))},
        {"not JSON", *RecordStorage::EncodeFile(cipher, "{\"orderItems\":[")},
        {"wrong shape", *RecordStorage::EncodeFile(cipher, R"({"orderItems":[{"id":"seven"}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the directory for each case lets every kept copy get the number 1.
        fs::remove_all(files.SaveDir());
        fs::create_directories(files.SaveDir());
        log.clear();
        PutSave("Order.json", c.bytes);
        JsonManager manager(files);
        EXPECT_EQ(manager.Read<OrderCount>(), std::nullopt);
        EXPECT_EQ(SaveBytes("Order.json.unreadable-1"), c.bytes);
        EXPECT_NE(log.find("is unreadable"), std::string::npos) << log;
        ASSERT_TRUE(manager.Save(TwoOrders()));
        // Saving again under the normal name must leave the kept copy byte for byte as it was.
        EXPECT_EQ(SaveBytes("Order.json.unreadable-1"), c.bytes);
        EXPECT_EQ(manager.Read<OrderCount>()->orderItems.size(), 2u);
    }
}

TEST_F(RecordFilesTest, LocalStorageWritesTheDefaultOnceAndThenServesTheCache) {
    QGF::QUtil util(files);
    EXPECT_EQ(util.GetItem("coins", 5), 5);
    EXPECT_EQ(Decoded("ls_coins.json"), R"({"data":5})");
    // Different numbers show where the next answer comes from: 5 is the cache, 9 the file and 0
    // the caller's default.
    ASSERT_TRUE(util.WriteToPersistentData("ls_coins.json", QGF::QUtil::LocalStorageTypeData<int>{9}));
    EXPECT_EQ(util.GetItem("coins", 0), 5);  // from the cache, the file is not read again
}

TEST_F(RecordFilesTest, LocalStorageSetOnAnUncachedKeyOnlyWritesTheFile) {
    QGF::QUtil util(files);
    util.SetItem("name", "first");
    EXPECT_EQ(Decoded("ls_name.json"), R"({"data":"first"})");
    // Changes the file without going through SetItem. If SetItem had cached the key, the next read
    // would still give first.
    ASSERT_TRUE(
        util.WriteToPersistentData("ls_name.json", QGF::QUtil::LocalStorageTypeData<std::string>{"file"}));
    EXPECT_EQ(util.GetItem("name", ""), "file");  // not cached by SetItem, so read back
    util.SetItem("name", "second");               // cached now: the cache follows
    EXPECT_EQ(util.GetItem("name", ""), "second");
}

TEST_F(RecordFilesTest, LocalStorageValueAndObjectModes) {
    QGF::QUtil util(files);
    util.SetItem("ratio", 0.25);
    util.SetItem("flag", true);
    // Plain values are wrapped in an object under the key data; a record is already an object and
    // is stored without the wrapper.
    util.SetItem("book", TwoOrders());
    EXPECT_EQ(Decoded("ls_ratio.json"), R"({"data":0.25})");
    EXPECT_EQ(Decoded("ls_flag.json"), R"({"data":true})");
    EXPECT_EQ(Decoded("ls_book.json").substr(0, 15), R"({"orderItems":[)");  // the record itself
    // A new QUtil starts with an empty cache, so these reads have to come from the files.
    QGF::QUtil fresh(files);
    EXPECT_EQ(fresh.GetItem("ratio", 0.0), 0.25);
    EXPECT_TRUE(fresh.GetItem("flag", false));
    EXPECT_EQ(fresh.GetItem("book", OrderCount{}).orderItems.size(), 2u);
}

TEST_F(RecordFilesTest, PackagedReadsAndTheConfigCache) {
    QGF::QUtil util(files);
    EXPECT_EQ(util.ReadTextFromStreamAssets("QConfig/QAdsConfig.json"), "");
    EXPECT_NE(log.find("error : " + util.GetFilePathOfStreamingAssetsPath("QConfig/QAdsConfig.json")),
              std::string::npos)
        << log;
    using Table = Serialization<std::string>;
    // The second argument is the cache key. The failed read is remembered under t, so the file
    // written next is seen only when asked for under t2.
    EXPECT_EQ(util.GetConfig<Table>("table.json", "t"), std::nullopt);
    ASSERT_TRUE(engine::Files::WriteAtomic(files.DataPath("table.json"), R"({"Data":["a","b"]})"));
    EXPECT_EQ(util.GetConfig<Table>("table.json", "t"), std::nullopt);  // the empty result was cached
    const auto table = util.GetConfig<Table>("table.json", "t2");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ToList(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(JsonRecord::ToText(*table), R"({"Data":["a","b"]})");
}

TEST_F(RecordFilesTest, PathsAndRemoval) {
    QGF::QUtil util(files);
    EXPECT_EQ(util.GetPathsInfo(), "streamingAssetsPath: " + files.DataDir().string() +
                                       " persistentDataPath: " + files.SaveDir().string() +
                                       " dataPath: " + dir.path().string() + " ");
    EXPECT_EQ(util.GetFilePathOfPersistentDataPath("Order.json"), (files.SaveDir() / "Order.json").string());
    // Removing a file that is not there is logged here, whereas JsonManager::Remove stays silent.
    util.RemoveFile("nothing.json");
    EXPECT_NE(log.find("File nothing.json is not Exist in " + files.SaveDir().string() + "!"),
              std::string::npos);
    util.SetItem("k", 1);
    util.RemoveFile("ls_k.json");
    EXPECT_FALSE(util.IsFileExistInPersistentDataPath("ls_k.json"));
}

TEST_F(RecordFilesTest, CipherRoundTripsAnyText) {
    const RecordCipher cipher;
    // The lengths sit around the block size: empty, one byte, exactly 16 bytes, where padding adds
    // a whole block, then multi-byte characters and many blocks.
    for (const std::string& text :
         std::vector<std::string>{"", "x", "0123456789abcdef", "ไทย 中文 ✓", std::string(1000, 'z')}) {
        const auto encrypted = cipher.Encrypt(text);
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(cipher.Decrypt(*encrypted), text);
    }
    // The other key has the 32 bytes that AES-256 needs, so it is its content that differs.
    // Decrypting with it must report failure and not hand back garbage.
    EXPECT_EQ(RecordCipher("another key, 32 bytes long......").Decrypt(*cipher.Encrypt("secret record")),
              std::nullopt);
}

}  // namespace
