#include "EconomyFixture.h"
#include "economy/AddDebris.h"

namespace {

using AddDebris = EconomyFixture;

TEST_F(AddDebris, RecordsTheFragmentAndNamesIt) {
    const economy::AddedDebris added = economy::AddSingleDebris(data, abSwitch);
    ASSERT_TRUE(economy::IsPrize(added.type));
    EXPECT_EQ(added.label, std::string(economy::DebrisPrefix(added.type)) + std::to_string(added.id));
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
