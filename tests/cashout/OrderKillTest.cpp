// A cash-out killed at each of its writes, then a restart on the same save: the player has
// either the old balance and no order, or the new balance and the order, never both or none.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OrderRig.h"
#include "foundation/SqlitePrefStore.h"

namespace {

using namespace ordertest;

// Passes everything to the real store and kills the process as write number killAt begins.
class KillingStore : public PrefStore {
  public:
    explicit KillingStore(PrefStore& inner) : inner_(inner) {}

    int GetInt(std::string_view key, int def) const override { return inner_.GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return inner_.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return inner_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override { Before(), inner_.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { Before(), inner_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Before(), inner_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { Before(), inner_.DeleteKey(key); }
    void DeleteAll() override { Before(), inner_.DeleteAll(); }
    void Save() override { inner_.Save(); }
    std::vector<std::pair<std::string, Value>> Entries() const override { return inner_.Entries(); }

    // Counting starts here; 0 never kills.
    void Arm(int killAt) {
        writes = 0;
        killAt_ = killAt;
    }
    int writes = 0;

  private:
    void Before() {
        if (++writes == killAt_) ::raise(SIGKILL);
    }
    PrefStore& inner_;
    int killAt_ = 0;
};

constexpr double kBalance = 512.5;

class OrderKill : public ::testing::Test {
  protected:
    std::filesystem::path Prefs() const { return dir.path() / "save" / "prefs.db"; }

    // In a child: a cash-out that dies at store write `killAt` (-1: in the request, before
    // anything is written; 0: never).
    void CashOutInChild(int killAt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto disk = SqlitePrefStore::Open(Prefs());
            if (!disk) ::_exit(2);
            KillingStore store(*disk);
            OrderWorld world(store, dir.path());
            world.SetBalance(kBalance);
            world.Open();
            if (killAt < 0) world.beforeRequest = [] { ::raise(SIGKILL); };
            store.Arm(killAt);
            world.Book().Add();
            ::raise(SIGKILL);  // no quit, no save beyond what Add did
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    }

    testutil::TempDir dir;
};

TEST_F(OrderKill, ACashOutKilledAtAnyWriteLandsWholeOrNotAtAll) {
    // How many store writes a cash-out makes.
    int writes = 0;
    {
        testutil::TempDir scratch;
        MemoryPrefStore memory;
        KillingStore counting(memory);
        OrderWorld world(counting, scratch.path());
        world.SetBalance(kBalance);
        world.Open();
        counting.Arm(0);
        ASSERT_TRUE(world.Book().Add());
        writes = counting.writes;
    }
    ASSERT_GT(writes, 0);

    for (int killAt = -1; killAt <= writes + 1; ++killAt) {
        std::filesystem::remove_all(dir.path() / "save");
        CashOutInChild(killAt);

        auto disk = SqlitePrefStore::Open(Prefs());
        ASSERT_NE(disk, nullptr);
        OrderWorld world(*disk, dir.path());
        world.Open();
        const bool spent = world.Balance() == "212.5";
        const int orders = world.Book().Count();
        if (spent) {
            EXPECT_EQ(orders, 1) << "killed at write " << killAt;
            EXPECT_EQ(Get(*disk, PrefKeys::CashOutTimer), 1) << "killed at write " << killAt;
        } else {
            EXPECT_EQ(world.Balance(), "512.5") << "killed at write " << killAt;
            EXPECT_EQ(orders, 0) << "killed at write " << killAt;
            EXPECT_EQ(Get(*disk, PrefKeys::CashOutTimer), 0) << "killed at write " << killAt;
        }
        // And the book it restarted with is what the next start finds too.
        world.Open();
        EXPECT_EQ(world.Book().Count(), orders) << "killed at write " << killAt;
    }
}

}  // namespace
