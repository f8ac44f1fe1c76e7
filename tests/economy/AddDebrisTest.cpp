/*
 * Checks the label prefixes of fragments and what one call of AddSingleDebris hands back and
 * stores. The fixture supplies an empty store, so after a single call the owned list must hold
 * exactly the returned id. In audit mode the same call adds an amount to a float total instead.
 */
#include "EconomyFixture.h"
#include "economy/AddDebris.h"

namespace {

using AddDebris = EconomyFixture;

// The label prefixes the player sees, spelled out here so that a wrong prefix in the code fails.
struct PrefixCase {
    economy::DebrisType type;
    const char* prefix;
};
constexpr PrefixCase kPrefixes[] = {{economy::DebrisType::iPhone, "iP-"},
                                    {economy::DebrisType::LV, "LV-"},
                                    {economy::DebrisType::Switch, "NS-"},
                                    {economy::DebrisType::Dyson, "Dy-"},
                                    {economy::DebrisType::None, ""}};

std::string ExpectedPrefix(economy::DebrisType type) {
    for (const PrefixCase& c : kPrefixes)
        if (c.type == type) return c.prefix;
    // ADD_FAILURE does not stop the test; the empty string below lets the caller go on to its own
    // comparison.
    ADD_FAILURE() << "no prefix for type " << static_cast<int>(type);
    return {};
}

TEST(DebrisPrefix, EachPrizeHasItsLabelPrefix) {
    for (const PrefixCase& c : kPrefixes) EXPECT_EQ(economy::DebrisPrefix(c.type), c.prefix) << c.prefix;
}

TEST_F(AddDebris, RecordsTheFragmentAndNamesIt) {
    const economy::AddedDebris added = economy::AddSingleDebris(data, abSwitch);
    // The test does not fix the kind, so the expected label, list and store key are built from the
    // returned type.
    ASSERT_TRUE(economy::IsPrize(added.type));
    EXPECT_EQ(added.label, ExpectedPrefix(added.type) + std::to_string(added.id));
    EXPECT_EQ(data.GetDebris(added.type), (std::vector<int>{added.id}));
    EXPECT_EQ(
        store.GetInt(
            "DebrisType" + std::string(economy::DebrisTypeName(added.type)) + std::to_string(added.id), 0),
        1);
}

TEST_F(AddDebris, AuditModeShowsTheTokenAmount) {
    SetAudit(true);
    const economy::AddedDebris added = economy::AddSingleDebris(data, abSwitch);
    EXPECT_EQ(added.type, economy::DebrisType::LV);
    EXPECT_EQ(added.label, "0.001");
    EXPECT_FLOAT_EQ(store.GetFloat("RiskAversionDebrisTypeLV", 0), 0.001f);
}

}  // namespace
