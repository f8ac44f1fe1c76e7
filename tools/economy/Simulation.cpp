/*
 * Plays levels without UI and records what the player owns after each one. Simulate builds one
 * Game and calls PlayLevel in ascending order, so money, points, fragments and keys build up from
 * level to level. A level collects a key, credits the settlement and, on box levels, draws and
 * opens boxes; all of it goes through one in-memory store and one seeded random generator. Row
 * then reads the totals back, and PrintTable formats the collected rows.
 */
#include "Simulation.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/DollarBalance.h"
#include "config/PreferenceManager.h"
#include "config/SdkSource.h"
#include "economy/CommonEvent.h"
#include "economy/Data.h"
#include "economy/KeyManager.h"
#include "engine/Random.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/NumberText.h"
#include "foundation/PrefKeys.h"

namespace {

using economy::DebrisType;

// Money mode on, audit mode off, every remote int at its built-in default.
class MoneyModeSdk : public config::SdkSource {
  public:
    bool IsRateOpen() override { return false; }
    bool IsFunOpen() override { return true; }
    bool IsAuditMode() override { return false; }
    int GetAbInt(std::string_view, int def) override { return def; }
    std::string GetNetCountryCode() override { return "US"; }
    void SetAppCurrency(std::string_view, float, int) override {}
    int GetNotchScreen() override { return 0; }
};

// Multipliers of the settlement strip: levels 1-3 land on x10, x4, x7; later levels on the
// weighted average of x1.5 .. x5 (weights 2, 5, 6, 8, 7, 5 of 33).
double SettlementMultiplier(int level) {
    switch (level) {
        case 1:
            return 10;
        case 2:
            return 4;
        case 3:
            return 7;
        default:
            // The weighted sum is 105, so the average is 105 / 33, about x3.18.
            return (2 * 1.5 + 5 * 2 + 6 * 2.5 + 8 * 3 + 7 * 4 + 5 * 5) / 33.0;
    }
}

// What one treasure box holds. Either amazon or the first fragment is filled in, never both; the
// money and the other fragment are drawn for each record.
struct BoxRecord {
    double money = 0;
    int amazon = 0;
    DebrisType debrisType1 = DebrisType::None;
    int id1 = 0;
    DebrisType debrisType3 = DebrisType::None;
    int id3 = 0;
};

class Game {
  public:
    explicit Game(const SimulationOptions& options)
        : random_(options.seed),
          data_(
              store_, random_, manager_, preferences_, abSwitch_, [this] { return level_; }, options.limits) {
        data_.Start();
    }

    // level_ is set first because CollectKey, Row and the callback given to data_ read it. The
    // settlement is in the store before a box visit draws its rewards. With a box interval of 5,
    // visits fall on levels 5, 10, 15 and so on.
    SimulationRow PlayLevel(int level, int boxesOpened) {
        level_ = level;
        CollectKey();
        Credit(data_.OutputDollars() * SettlementMultiplier(level));
        if (abSwitch_.BoxSwitch() && level % abSwitch_.BoxInterval() == 0) VisitBoxes(boxesOpened);
        return Row();
    }

  private:
    void CollectKey() {
        const int blocks = 12;
        // A negative result means no key was placed, so the key count and the next key level stay
        // as they are.
        if (keys_.PlaceKey(level_, abSwitch_.MoneyCount(), blocks, true, random_) < 0) return;
        keys_.SetKeyAmount(keys_.KeyAmount() + 1);
        keys_.RefreshNextKey(level_);
    }

    // The balance is stored as text, so adding to it means reading, summing and formatting it
    // again.
    void Credit(double dollars) {
        Set(store_, PrefKeys::MoneyCount, NumberText::Format(config::ReadDollarBalance(store_) + dollars));
    }

    void DrawFragment(DebrisType& type, int& id) {
        type = data_.DebrisWeight();
        id = data_.ExtractDebrisId(type);
    }

    // The batch of four records is drawn when the screen opens; each opened box reveals one
    // of the first three.
    void VisitBoxes(int boxesOpened) {
        std::vector<BoxRecord> batch;
        // Drawn records are not in the store yet, so these totals tell the reward formulas what
        // earlier records of the batch already promise.
        float promisedAmazon = 0;
        double promisedDollars = 0;
        for (int i = 0; i < 4; ++i) {
            BoxRecord record;
            if (data_.OutputBoxAmazon(promisedAmazon) >= 1.0f) {
                // The cast drops the fraction: 2.7 points become 2, and the running total grows by
                // that whole number.
                record.amazon = static_cast<int>(data_.OutputBoxAmazon(promisedAmazon));
                promisedAmazon += static_cast<float>(record.amazon);
            } else {
                DrawFragment(record.debrisType1, record.id1);
            }
            record.money = data_.OutputBoxDollars(promisedDollars);
            DrawFragment(record.debrisType3, record.id3);
            batch.push_back(record);
            promisedDollars += record.money;
        }
        for (int opened = 0; opened < boxesOpened; ++opened) {
            // The record stays in the batch, so two opened boxes can show the same one and both
            // pay it out.
            const BoxRecord& record =
                batch[static_cast<size_t>(random_.Range(0, static_cast<int>(batch.size()) - 1))];
            // None marks a record that holds Amazon points in place of this fragment.
            if (record.debrisType1 != DebrisType::None) data_.SetDebrisData(record.debrisType1, record.id1);
            if (record.amazon > 0) {
                Set(store_, PrefKeys::AmazonCount,
                    Get(store_, PrefKeys::AmazonCount) + static_cast<float>(record.amazon));
            }
            Credit(record.money);
            data_.SetDebrisData(record.debrisType3, record.id3);
        }
    }

    SimulationRow Row() {
        SimulationRow row;
        row.level = level_;
        row.balance = config::ReadDollarBalance(store_);
        row.amazon = Get(store_, PrefKeys::AmazonCount);
        for (DebrisType kind : economy::kPrizeKinds) {
            // The enum value is the index into fragments, so it also decides the column the count
            // is printed in.
            const size_t k = static_cast<size_t>(kind);
            row.fragments[k] = static_cast<int>(data_.GetDebris(kind).size());
        }
        row.keys = keys_.KeyAmount();
        return row;
    }

    // Members are built in this order: the store, the generator and the config objects have to
    // exist before data_, which is constructed from them.
    MemoryPrefStore store_;
    MoneyModeSdk sdk_;
    engine::Random random_;
    config::ABManager manager_{store_};
    config::PreferenceManager preferences_{store_};
    config::ABSwitch abSwitch_{store_, sdk_, manager_, preferences_};
    economy::CommonEvent events_;
    economy::KeyManager keys_{store_, events_};
    int level_ = 1;
    economy::Data data_;
};

}  // namespace

std::vector<SimulationRow> Simulate(const SimulationOptions& options) {
    Game game(options);
    std::vector<SimulationRow> rows;
    for (int level = 1; level <= options.levels; ++level)
        rows.push_back(game.PlayLevel(level, options.boxesOpened));
    return rows;
}

// Expects every to be at least 1, since it divides the level number. With every at 10 and 25
// levels, the table shows 1 to 10, then 20, then 25 as the last row.
void PrintTable(std::ostream& out, const std::vector<SimulationRow>& rows, int every) {
    out << std::setw(6) << "level" << std::setw(12) << "balance" << std::setw(10) << "amazon" << std::setw(5)
        << "iP" << std::setw(5) << "LV" << std::setw(5) << "NS" << std::setw(5) << "Dy" << std::setw(6)
        << "keys"
        << "\n";
    for (const SimulationRow& row : rows) {
        const bool last = &row == &rows.back();
        if (row.level > 10 && row.level % every != 0 && !last) continue;
        out << std::setw(6) << row.level << std::setw(12) << NumberText::Format(row.balance, "0.000")
            << std::setw(10) << NumberText::Format(row.amazon, "0.00");
        // setw holds for one value only, so it is repeated; the widths match those of the header
        // line.
        for (int owned : row.fragments) out << std::setw(5) << owned;
        out << std::setw(6) << row.keys << "\n";
    }
}
