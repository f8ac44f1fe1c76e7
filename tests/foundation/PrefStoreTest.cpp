/*
 * Holds an in-memory and a SQLite-backed preference store to one set of behaviour checks, so that
 * either can stand in for the other. Each test gets a new directory and a new store, built by the
 * factory it receives as its parameter. The first tests cover plain reads, writes, deletes and
 * listing. The later ones wrap writes in a PrefGroup, which keeps them on Commit and undoes them
 * when it leaves scope without one. The instantiation at the end supplies both factories and the
 * suffixes in the test names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Log.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/PrefGroup.h"
#include "foundation/SqlitePrefStore.h"
#include "foundation/StorageTestDir.h"

namespace {

using Factory = std::function<std::unique_ptr<PrefStore>(const std::filesystem::path& dir)>;

// The contract every preference store keeps, run against each implementation.
class PrefStoreContract : public testing::TestWithParam<Factory> {
  protected:
    void SetUp() override {
        store = GetParam()(dir.path());
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null store when opening fails.
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store, so it is destroyed after it: members go in reverse order, and the
    // store is closed while its directory object still exists.
    testutil::TempDir dir;
    std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreContract, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(store->GetInt("a", 7), 7);
    EXPECT_FLOAT_EQ(store->GetFloat("a", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("a", "x"), "x");
    EXPECT_FALSE(store->HasKey("a"));
}

TEST_P(PrefStoreContract, EachTypeRoundTrips) {
    store->SetInt("i", -42);
    store->SetFloat("f", 0.1f);
    // The quotes, semicolon and dashes would break an SQL statement put together by pasting text,
    // and the accented letter takes two bytes in UTF-8.
    store->SetString("s", "héllo \"quoted\" ' ;--");
    store->SetString("empty", "");
    EXPECT_EQ(store->GetInt("i"), -42);
    // Compared exactly: a float widened to double and narrowed again comes back bit for bit, so no
    // rounding is tolerated.
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    EXPECT_EQ(store->GetString("s"), "héllo \"quoted\" ' ;--");
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty string is a stored value, not an absent key, so the default must not replace it.
    EXPECT_EQ(store->GetString("empty", "def"), "");
}

TEST_P(PrefStoreContract, ReadingWithAnotherTypeGivesTheDefault) {
    store->SetFloat("MoneyCount", 12.5f);
    EXPECT_EQ(store->GetString("MoneyCount", "0"), "0");
    // Numbers are not converted between types: the stored 12.5 does not come back as 12.
    EXPECT_EQ(store->GetInt("MoneyCount", 3), 3);
    EXPECT_TRUE(store->HasKey("MoneyCount"));
    // A later write of another type replaces the value and its type.
    store->SetString("MoneyCount", "12.5");
    EXPECT_EQ(store->GetString("MoneyCount"), "12.5");
    EXPECT_FLOAT_EQ(store->GetFloat("MoneyCount", -1.0f), -1.0f);
}

TEST_P(PrefStoreContract, AMistypedReadIsLoggedOncePerKey) {
    std::string log;
    engine::Log::SetCapture(&log);
    store->SetFloat("MoneyCount", 123.45f);
    store->GetString("MoneyCount", "0");
    store->GetString("MoneyCount", "0");
    store->GetInt("LevelIndex", 1);  // absent: nothing to say
    // The capture points at a local string, so it is cleared before that string goes out of scope.
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("MoneyCount holds a float, read as text"), std::string::npos) << log;
    // The outer search starts one character after the first hit, so npos means there was a single
    // warning for the two mistyped text reads.
    EXPECT_EQ(log.find("read as", log.find("read as") + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("LevelIndex"), std::string::npos) << log;
}

TEST_P(PrefStoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Entries().empty());
}

// Written as b, a, c and listed as a, b, c: the order is that of the keys, not of the writes.
TEST_P(PrefStoreContract, EntriesListEveryKeyInOrder) {
    store->SetString("b", "two");
    store->SetInt("a", 1);
    store->SetFloat("c", 3.0f);
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "a");
    EXPECT_EQ(std::get<int>(entries[0].second), 1);
    EXPECT_EQ(std::get<std::string>(entries[1].second), "two");
    EXPECT_EQ(std::get<float>(entries[2].second), 3.0f);
}

TEST_P(PrefStoreContract, AGroupLandsWholeOrNotAtAll) {
    store->SetString("MoneyCount", "100");
    store->SetInt("IntoSettlement", 1);
    store->SetInt("gone", 1);
    {
        PrefGroup group(*store, PrefDurability::Money);
        store->SetString("MoneyCount", "108");
        store->DeleteKey("IntoSettlement");
        store->DeleteKey("gone");
        store->SetInt("LevelIndex", 11);
        EXPECT_EQ(store->GetString("MoneyCount"), "108");  // the group reads its own writes
    }                                                      // left without Commit
    // Undoing covers all three kinds of change: the overwritten value is 100 again, the deleted
    // keys are back and the newly written one is gone.
    EXPECT_EQ(store->GetString("MoneyCount"), "100");
    EXPECT_EQ(store->GetInt("IntoSettlement"), 1);
    EXPECT_TRUE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("LevelIndex"));

    PrefGroup group(*store);
    store->SetString("MoneyCount", "108");
    store->DeleteKey("IntoSettlement");
    EXPECT_TRUE(group.Commit());
    EXPECT_EQ(store->GetString("MoneyCount"), "108");
    EXPECT_FALSE(store->HasKey("IntoSettlement"));
}

TEST_P(PrefStoreContract, AGroupOpenedInsideAnotherJoinsIt) {
    {
        PrefGroup outer(*store);
        store->SetInt("a", 1);
        {
            // The inner group asks for money durability inside an outer one that does not;
            // abandoning it still undoes b alone and leaves a in place.
            PrefGroup inner(*store, PrefDurability::Money);
            store->SetInt("b", 2);
        }  // abandoned: only its own writes go
        {
            PrefGroup inner(*store);
            store->SetInt("c", 3);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);

    {
        PrefGroup outer(*store);
        // Declared last, so destroyed first: the inner group is already committed when the outer
        // one ends without Commit and takes d with it.
        PrefGroup inner(*store);
        store->SetInt("d", 4);
        EXPECT_TRUE(inner.Commit());
    }  // the outer group is abandoned, and the committed inner one with it
    EXPECT_FALSE(store->HasKey("d"));
    // The store is usable as before once every group is closed.
    store->SetInt("e", 5);
    EXPECT_EQ(store->GetInt("e"), 5);
}

// A dropped group leaves every key exactly as the group found it, however often and in
// whatever way the group changed it; a committed inner group is dropped with its outer one.
TEST_P(PrefStoreContract, ADroppedGroupRestoresWhatItFound) {
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> changes;
    };
    const Case cases[] = {
        {"the same key written twice",
         [](PrefStore& s) {
             s.SetString("MoneyCount", "108");
             s.SetString("MoneyCount", "116");
         }},
        {"a key's type changed, then the key deleted",
         [](PrefStore& s) {
             s.SetFloat("LevelIndex", 1.5f);
             s.DeleteKey("LevelIndex");
         }},
        {"a new key written, deleted and written again",
         [](PrefStore& s) {
             s.SetInt("new", 1);
             s.DeleteKey("new");
             s.SetString("new", "x");
         }},
        {"everything deleted, then keys written",
         [](PrefStore& s) {
             s.DeleteAll();
             s.SetInt("LevelIndex", 99);
             s.SetInt("new", 2);
         }},
        {"a committed inner group that deleted everything",
         [](PrefStore& s) {
             s.SetInt("Reels", 8);
             // Reels was written before this group opened and so belongs to the outer one.
             // Dropping the outer group has to undo that write as well as the deletion the inner
             // one committed.
             PrefGroup inner(s);
             s.DeleteAll();
             s.SetString("MoneyCount", "0");
             inner.Commit();
         }},
    };
    store->SetString("MoneyCount", "100");
    store->SetInt("LevelIndex", 7);
    store->SetFloat("AmazonCount", 2.5f);
    // A snapshot of the whole store. The values are variants, so comparing it later checks the
    // keys, the types held and the values together.
    const auto found = store->Entries();
    // The cases share one store, so anything a dropped group leaves behind also shows up in the
    // cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PrefGroup group(*store, PrefDurability::Money);
            c.changes(*store);
        }
        EXPECT_EQ(store->Entries(), found);
    }
    // A store that kept nothing of the dropped groups still commits the next one.
    PrefGroup group(*store);
    store->SetInt("LevelIndex", 8);
    EXPECT_TRUE(group.Commit());
    EXPECT_EQ(store->GetInt("LevelIndex"), 8);
}

// The order of the factories matters: the naming function below calls index 0 Memory and any other
// index Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreContract,
    testing::Values(Factory([](const std::filesystem::path&) -> std::unique_ptr<PrefStore> {
                        return std::make_unique<MemoryPrefStore>();
                    }),
                    Factory([](const std::filesystem::path& dir) -> std::unique_ptr<PrefStore> {
                        // The database lies in the test's own directory, so no test sees the keys
                        // of another.
                        return SqlitePrefStore::Open(dir / "prefs.db");
                    })),
    [](const testing::TestParamInfo<Factory>& info) {
        return info.index == 0 ? std::string("Memory") : std::string("Sqlite");
    });

}  // namespace
