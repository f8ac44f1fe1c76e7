/*
 * Test double whose queries read public fields at call time, so a value changed mid-test counts
 * from the next call on. SetAppCurrency runs the other way and keeps its last arguments plus a
 * call count.
 */
#pragma once
#include <map>
#include <string>

#include "config/SdkSource.h"

// An SDK that answers what the test sets and remembers the currency it was given.
class FakeSdkSource : public config::SdkSource {
  public:
    bool IsRateOpen() override { return rateOpen; }
    bool IsFunOpen() override { return funOpen; }
    bool IsAuditMode() override { return auditMode; }
    int GetAbInt(std::string_view key, int def) override {
        // A stored 0 is returned as 0; def is used for an absent key alone.
        const auto it = abInts.find(std::string(key));
        return it == abInts.end() ? def : it->second;
    }
    std::string GetNetCountryCode() override { return country; }
    void SetAppCurrency(std::string_view symbol, float rate, int decimals) override {
        appSymbol = symbol;
        appRate = rate;
        appDecimals = decimals;
        ++currencyCalls;
    }
    int GetNotchScreen() override { return notch; }

    bool rateOpen = false;
    bool funOpen = true;
    bool auditMode = false;
    std::map<std::string, int> abInts;
    std::string country = "US";
    int notch = 0;

    std::string appSymbol;
    float appRate = 0;
    // Starts at -1 so that a real 0 decimals can be told from no call.
    int appDecimals = -1;
    int currencyCalls = 0;
};
