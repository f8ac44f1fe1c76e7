#pragma once
#include <gtest/gtest.h>

#include "config/ABManager.h"
#include "config/ABSwitch.h"
#include "config/FakeSdkSource.h"
#include "config/PreferenceManager.h"
#include "economy/Data.h"
#include "engine/Random.h"
#include "foundation/MemoryPrefStore.h"
#include "foundation/NumberText.h"

// A reward holder over a memory store, a seeded random source and an SDK in money mode,
// with amazonLimit 1000, usdLimit 300 and 24 fragments per prize.
class EconomyFixture : public ::testing::Test {
  protected:
    void SetUp() override { data.Start(); }

    void SetBalance(double dollars) { store.SetString("MoneyCount", NumberText::Format(dollars)); }
    void SetAudit(bool on) { sdk.auditMode = on; }

    MemoryPrefStore store;
    FakeSdkSource sdk;
    engine::Random random{12345};
    config::ABManager manager{store};
    config::PreferenceManager preferences{store};
    config::ABSwitch abSwitch{store, sdk, manager, preferences};
    int level = 4;
    economy::Data data{store,
                       random,
                       manager,
                       preferences,
                       abSwitch,
                       [this] { return level; },
                       economy::EconomyLimits{1000, 300, 24}};
};
