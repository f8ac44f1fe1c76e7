#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "engine/Log.h"
#include "foundation/KillPoints.h"
#include "foundation/PowerCutVfs.h"
#include "foundation/PrefGroup.h"
#include "foundation/SqlitePrefStore.h"
#include "foundation/StorageTestDir.h"

namespace {

namespace fs = std::filesystem;

// Built by append: GCC 12 warns falsely on "literal" + std::string at -O3.
std::string Key(int i) {
    return std::string("k").append(std::to_string(i));
}

class SqlitePrefStoreTest : public testing::Test {
  protected:
    fs::path File() const { return dir.path() / "prefs.db"; }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            if (e.path().filename().string().find(".unreadable-") != std::string::npos)
                found.push_back(e.path());
        }
        return found;
    }
    void TearDown() override { engine::Log::SetCapture(nullptr); }

    testutil::TempDir dir;
};

TEST_F(SqlitePrefStoreTest, ValuesAndTheirTypesSurviveReopening) {
    {
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        store->SetInt("LevelIndex", 12);
        store->SetFloat("AmazonCount", 0.3f);
        store->SetString("MoneyCount", "299.99");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("LevelIndex"), 12);
    EXPECT_EQ(store->GetFloat("AmazonCount"), 0.3f);
    EXPECT_EQ(store->GetString("MoneyCount"), "299.99");
    EXPECT_EQ(store->GetString("LevelIndex", "def"), "def");  // typed, also after reload
    EXPECT_FALSE(store->HasKey("gone"));
}

// A write that has returned must survive the process being killed right after it.
TEST_F(SqlitePrefStoreTest, ReturnedWritesSurviveAKilledProcess) {
    constexpr int kWrites = 200;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefStore::Open(File());
        if (!store) _exit(2);
        for (int i = 0; i < kWrites; ++i) store->SetInt(Key(i), i);
        store->SetString("MoneyCount", "12.5");
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(3);
        pause();  // killed here, store still open, no Save and no destructor
        _exit(4);
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(store->GetInt(Key(i), -1), i);
    EXPECT_EQ(store->GetString("MoneyCount"), "12.5");
}

// Killed at any write, a group is on disk whole or not at all, and nothing written
// before it is lost.
TEST_F(SqlitePrefStoreTest, AKilledGroupIsOnDiskWholeOrNotAtAll) {
    const auto prepare = [&] {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        store->SetString("MoneyCount", "100");
        store->SetInt("IntoSettlement", 1);
    };
    const auto run = [&] {
        auto store = SqlitePrefStore::Open(File());
        if (!store) return false;
        store->SetInt("before", 1);
        PrefGroup group(*store, PrefDurability::Money);
        store->SetString("MoneyCount", "108");
        {
            PrefGroup inner(*store);
            store->DeleteKey("IntoSettlement");
            store->SetInt("LevelIndex", 11);
            if (!inner.Commit()) return false;
        }
        return group.Commit();
    };
    std::vector<std::string> seen;
    const long points = testutil::ForEachKillPoint(prepare, run, [&](long) {
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        const bool landed = store->GetString("MoneyCount") == "108";
        EXPECT_EQ(store->HasKey("IntoSettlement"), !landed);
        EXPECT_EQ(store->GetInt("LevelIndex", 0), landed ? 11 : 0);
        EXPECT_EQ(store->GetString("MoneyCount"), landed ? "108" : "100");
        EXPECT_EQ(store->GetInt("before"), 1);
        seen.push_back(landed ? "landed" : "not yet");
    });
    // One write before the group, then its three writes and its commit.
    EXPECT_EQ(points, 5);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"not yet", "not yet", "not yet", "not yet", "landed", "landed"}));
}

// Money and what a Save() asks for are synced before anything can show them (a money
// commit's sync runs on a worker that the barrier waits for), so they outlive a power cut;
// other writes leave syncing to later (they already outlive a killed process). Nothing is
// synced twice.
TEST_F(SqlitePrefStoreTest, MoneyAndSavedWritesOutliveAPowerCutAndNothingElseSyncs) {
    struct Case {
        const char* what;
        std::function<void(SqlitePrefStore&)> act;  // writes "k" = 1
        int syncs;
    } cases[] = {
        {"a plain write", [](SqlitePrefStore& s) { s.SetInt("k", 1); }, 0},
        {"a normal group",
         [](SqlitePrefStore& s) {
             PrefGroup group(s);
             s.SetInt("k", 1);
             s.SetInt("other", 2);
             group.Commit();
         },
         0},
        {"a money group",
         [](SqlitePrefStore& s) {
             PrefGroup group(s, PrefDurability::Money);
             s.SetInt("k", 1);
             s.SetInt("other", 2);
             group.Commit();
         },
         1},
        {"a money group inside a normal one",
         [](SqlitePrefStore& s) {
             PrefGroup outer(s);
             {
                 PrefGroup money(s, PrefDurability::Money);
                 s.SetInt("k", 1);
                 money.Commit();
             }
             outer.Commit();
         },
         1},
        {"a plain write and Save",
         [](SqlitePrefStore& s) {
             s.SetInt("k", 1);
             s.Save();
         },
         1},
        {"a plain write, a money group and Save",
         [](SqlitePrefStore& s) {
             s.SetInt("k", 1);
             PrefGroup group(s, PrefDurability::Money);
             s.SetInt("other", 2);
             group.Commit();
             s.Save();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path());
        testutil::PowerCutVfs disk;
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        const int atOpen = disk.Syncs();
        c.act(*store);
        engine::BackgroundSync::AwaitAll();  // as a frame presented would
        EXPECT_EQ(disk.Syncs() - atOpen, c.syncs);
        if (c.syncs == 0) continue;
        disk.CutTo(dir.path() / "after");
        auto after = SqlitePrefStore::Open(dir.path() / "after" / "prefs.db");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->GetInt("k"), 1);
    }
}

// A money commit returns before its sync has finished; until then a power cut may lose it,
// but nothing has shown it: what would (a frame, a dump, a report) waits at the barrier for
// the sync, after which the commit outlives a cut. A second money commit meanwhile does not
// wait, and the barrier waits for its sync as well.
TEST_F(SqlitePrefStoreTest, NothingShowsAMoneyCommitBeforeItOutlivesAPowerCut) {
    for (const bool nextCommit : {false, true}) {
        SCOPED_TRACE(nextCommit ? "with a second money commit" : "one money commit");
        fs::remove_all(dir.path());
        testutil::PowerCutVfs disk;
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        // Held from here: the worker's syncs wait for the gate, and then reach the disk.
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        std::atomic<bool> released{false};
        engine::BackgroundSync::SetSyncForTests([&](int fd, const fs::path& file) {
            open.wait();
            if (::fdatasync(fd) != 0) return errno;
            disk.Synced(file.c_str());
            return 0;
        });
        {
            PrefGroup credit(*store, PrefDurability::Money);
            store->SetString("MoneyCount", "108");
            ASSERT_TRUE(credit.Commit());
        }
        if (nextCommit) {
            PrefGroup next(*store, PrefDurability::Money);
            store->SetInt("IntoSettlement", 2);
            ASSERT_TRUE(next.Commit());
        }
        EXPECT_EQ(store->GetString("MoneyCount"), "108");  // committed, not yet durable
        disk.CutTo(dir.path() / "before");
        auto cut = SqlitePrefStore::Open(dir.path() / "before" / "prefs.db");
        ASSERT_NE(cut, nullptr);
        EXPECT_FALSE(cut->HasKey("MoneyCount")) << "the sync is still held";
        EXPECT_FALSE(cut->HasKey("IntoSettlement"));
        cut.reset();

        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            released = true;
            gate.set_value();
        });
        engine::BackgroundSync::AwaitAll();
        EXPECT_TRUE(released) << "went on before the sync had finished";
        releaser.join();
        disk.CutTo(dir.path() / "after");
        auto after = SqlitePrefStore::Open(dir.path() / "after" / "prefs.db");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->GetString("MoneyCount"), "108");
        EXPECT_EQ(after->GetInt("IntoSettlement", 0), nextCommit ? 2 : 0);
        store.reset();
    }
}

// A money commit whose sync fails is reported with the line a failed save writes, and the
// commits count as unsynced, so the next Save() syncs them again.
TEST_F(SqlitePrefStoreTest, AFailedSyncOfAMoneyCommitIsReportedAndTriedAgain) {
    std::string lines;
    engine::Log::SetCapture(&lines);
    testutil::PowerCutVfs disk;
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    engine::BackgroundSync::SetSyncForTests([](int, const fs::path&) { return EIO; });
    {
        PrefGroup credit(*store, PrefDurability::Money);
        store->SetString("MoneyCount", "108");
        ASSERT_TRUE(credit.Commit());
    }
    engine::BackgroundSync::AwaitAll();
    EXPECT_NE(lines.find("PrefStore: cannot save: disk I/O error"), std::string::npos) << lines;
    const int before = disk.Syncs();
    store->Save();
    EXPECT_EQ(disk.Syncs(), before + 1) << "the failed sync is done again";
    disk.CutTo(dir.path() / "after");
    auto after = SqlitePrefStore::Open(dir.path() / "after" / "prefs.db");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetString("MoneyCount"), "108");
}

// A burst of saves costs one sync: a Save() sooner than the interval after the last sync
// is done by the first write once the interval has passed, or when the store closes.
TEST_F(SqlitePrefStoreTest, SavesSoonerThanTheIntervalWaitForTheNextSync) {
    struct Restore {
        ~Restore() { SqlitePrefStore::SetSaveInterval(SqlitePrefStore::kSaveInterval); }
    } restore;
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closed" : "written after the interval");
        fs::remove_all(dir.path());
        testutil::PowerCutVfs disk;
        SqlitePrefStore::SetSaveInterval(std::chrono::hours(1));
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        store->SetInt("first", 1);
        store->Save();
        const int afterFirst = disk.Syncs();
        store->SetInt("second", 2);
        store->Save();
        store->Save();
        EXPECT_EQ(disk.Syncs(), afterFirst) << "the second save waits";
        if (closing) {
            store.reset();
        } else {
            SqlitePrefStore::SetSaveInterval(std::chrono::milliseconds(0));
            store->SetInt("third", 3);
            EXPECT_GT(disk.Syncs(), afterFirst);
        }
        disk.CutTo(dir.path() / "after");
        auto after = SqlitePrefStore::Open(dir.path() / "after" / "prefs.db");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->GetInt("first"), 1);
        EXPECT_EQ(after->GetInt("second"), 2);
        if (!closing) {
            EXPECT_EQ(after->GetInt("third"), 3);
        }
    }
}

TEST_F(SqlitePrefStoreTest, AnAbandonedGroupIsNotOnDisk) {
    {
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        store->SetInt("kept", 1);
        PrefGroup group(*store);
        store->SetInt("dropped", 2);
        store->SetInt("kept", 3);
    }
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("dropped"));
}

TEST_F(SqlitePrefStoreTest, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    { std::ofstream(File(), std::ios::binary) << std::string(4096, 'x'); }
    std::string log;
    engine::Log::SetCapture(&log);
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    store->SetInt("LevelIndex", 3);
    EXPECT_EQ(store->GetInt("LevelIndex"), 3);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), 4096u);  // the old bytes are untouched
    EXPECT_NE(log.find("is unreadable; kept as " + aside[0].string()), std::string::npos) << log;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A store with a balance, progress and enough other rows to span several pages.
void WriteSampleStore(const fs::path& file, int rows, size_t valueSize) {
    auto store = SqlitePrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetString("MoneyCount", "123.45");
    store->SetInt("LevelIndex", 57);
    store->SetFloat("AmazonCount", 0.25f);
    for (int i = 0; i < rows; ++i)
        store->SetString(Key(i), std::string(valueSize, static_cast<char>('a' + i % 26)));
}

void ExpectSampleRows(const PrefStore& store, int rows, size_t valueSize) {
    EXPECT_EQ(store.GetString("MoneyCount"), "123.45");
    EXPECT_EQ(store.GetInt("LevelIndex"), 57);
    EXPECT_EQ(store.GetFloat("AmazonCount"), 0.25f);
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(store.GetString(Key(i)), std::string(valueSize, static_cast<char>('a' + i % 26))) << Key(i);
}

// Whichever single bit of the file header flips, every row comes back: either the file
// still opens, or it is kept aside and its rows are carried into the fresh store.
TEST_F(SqlitePrefStoreTest, EveryRowSurvivesAnyFlippedBitOfTheHeader) {
    constexpr int kRows = 40;
    WriteSampleStore(File(), kRows, 30);
    const std::string sound = ReadBytes(File());
    ASSERT_GT(sound.size(), 100u);
    int salvaged = 0;
    for (int bit = 0; bit < 100 * 8; ++bit) {
        SCOPED_TRACE("header byte " + std::to_string(bit / 8) + " bit " + std::to_string(bit % 8));
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        std::string damaged = sound;
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        WriteBytes(File(), damaged);
        std::string log;
        engine::Log::SetCapture(&log);
        auto store = SqlitePrefStore::Open(File());
        engine::Log::SetCapture(nullptr);
        ASSERT_NE(store, nullptr) << log;
        ExpectSampleRows(*store, kRows, 30);
        EXPECT_EQ(log.find("not an error"), std::string::npos) << log;
        if (!AsideFiles().empty()) {
            ++salvaged;
            EXPECT_EQ(ReadBytes(AsideFiles()[0]), damaged) << "the kept file was changed";
            EXPECT_NE(log.find("recovered " + std::to_string(kRows + 3) + " rows of"), std::string::npos)
                << log;
            EXPECT_NE(log.find(", 0 lost"), std::string::npos) << log;
        }
    }
    // Most flips are harmless to the engine; the rest are the ones this is about.
    EXPECT_GT(salvaged, 0);
    std::printf("header flips that needed a salvage: %d of 800\n", salvaged);
}

// The free-page count flipped: the check fails while every row still reads. The log says
// what the check found, and the salvaged store is sound across a reopen.
TEST_F(SqlitePrefStoreTest, TheIntegrityCheckSaysWhatFailed) {
    WriteSampleStore(File(), 10, 30);
    std::string bytes = ReadBytes(File());
    bytes[39] = static_cast<char>(bytes[39] ^ 1);
    WriteBytes(File(), bytes);
    std::string log;
    engine::Log::SetCapture(&log);
    {
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        ExpectSampleRows(*store, 10, 30);
    }
    EXPECT_NE(log.find("integrity check of " + File().string() + " failed: *** in database main ***"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("failed: *** in database main *** Main freelist: size is 0 but should be 1\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("not an error"), std::string::npos) << log;
    log.clear();
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    ExpectSampleRows(*store, 10, 30);
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(log.find("integrity check"), std::string::npos) << log;
}

// Killed at any write of the salvage, the next start still finds every row: the salvage
// is done again until its rows have landed, and never after.
TEST_F(SqlitePrefStoreTest, AKilledSalvageIsDoneAgainAtTheNextStart) {
    std::string damaged;
    {
        WriteSampleStore(File(), 10, 30);
        damaged = ReadBytes(File());
        damaged[39] = static_cast<char>(damaged[39] ^ 1);
    }
    const auto prepare = [&] {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        WriteBytes(File(), damaged);
    };
    const auto run = [&] { return SqlitePrefStore::Open(File()) != nullptr; };
    const long points = testutil::ForEachKillPoint(prepare, run, [&](long) {
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        ExpectSampleRows(*store, 10, 30);
        EXPECT_EQ(AsideFiles().size(), 1u);
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.db.salvaging"));
        // Once landed, the player's own writes are not undone by a later start.
        store->SetString("MoneyCount", "200");
        store.reset();
        store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("MoneyCount"), "200");
    });
    // Thirteen rows and the commit of their group.
    EXPECT_EQ(points, 14);
}

// A page in the middle of the table is garbage: the rows before it and after it are
// carried over, and the log says some were lost.
TEST_F(SqlitePrefStoreTest, RowsOnBothSidesOfADamagedPageAreSalvaged) {
    constexpr int kRows = 400;
    WriteSampleStore(File(), kRows, 200);
    std::string bytes = ReadBytes(File());
    const size_t page = 4096;
    ASSERT_GT(bytes.size(), 20 * page);
    const size_t middle = bytes.size() / page / 2;
    std::fill(bytes.begin() + static_cast<long>(middle * page),
              bytes.begin() + static_cast<long>((middle + 1) * page), '\x5a');
    WriteBytes(File(), bytes);
    std::string log;
    engine::Log::SetCapture(&log);
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    int kept = 0;
    for (int i = 0; i < kRows; ++i) {
        if (!store->HasKey(Key(i))) continue;
        ++kept;
        ASSERT_EQ(store->GetString(Key(i)), std::string(200, static_cast<char>('a' + i % 26)));
    }
    // One page holds about 18 of these rows; the rest are on either side of it.
    EXPECT_GT(kept, kRows - 40);
    EXPECT_LT(kept, kRows);
    EXPECT_EQ(store->GetString("MoneyCount"), "123.45");
    EXPECT_NE(log.find("the part that could not be reached"), std::string::npos) << log;
}

// A row without a key, or with a value of the wrong kind, is skipped and logged; the
// others load and the game starts.
TEST_F(SqlitePrefStoreTest, RowsThatCannotBeReadAreSkipped) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     // A key that is the primary key of a table with row ids may still be NULL.
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version=1;"
                     "INSERT INTO prefs VALUES(NULL, 0, 5), ('LevelIndex', 0, 12), ('odd', 0, 'text'),"
                     "(NULL, 2, NULL), ('MoneyCount', 2, '42');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    std::string log;
    engine::Log::SetCapture(&log);
    auto store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("LevelIndex"), 12);
    EXPECT_EQ(store->GetString("MoneyCount"), "42");
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_EQ(store->Entries().size(), 2u);
    EXPECT_NE(log.find("skipping a row without a key"), std::string::npos) << log;
    EXPECT_NE(log.find("ignoring malformed value of key odd"), std::string::npos) << log;
    EXPECT_NE(log.find("3 unreadable rows left unused"), std::string::npos) << log;
    store->SetInt("LevelIndex", 13);
    store.reset();
    store = SqlitePrefStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("LevelIndex"), 13);
}

TEST_F(SqlitePrefStoreTest, StoreOfAnUnknownSchemaIsKeptAside) {
    const char* schemas[] = {
        "CREATE TABLE other(x); INSERT INTO other VALUES(1); PRAGMA user_version=7;",  // a newer game
        "CREATE TABLE other(x); PRAGMA user_version=1;",  // right number, no table
        "CREATE TABLE other(x);",                         // not ours at all
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        auto store = SqlitePrefStore::Open(File());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("a", 1);
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

TEST_F(SqlitePrefStoreTest, UnusableLocationFallsBackToMemory) {
    const fs::path blocked = dir.path() / "file-not-dir";
    { std::ofstream(blocked) << "x"; }
    std::string log;
    engine::Log::SetCapture(&log);
    auto store = OpenPrefStore(blocked / "prefs.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_NE(log.find("settings of this run will not be kept"), std::string::npos) << log;
}

}  // namespace
