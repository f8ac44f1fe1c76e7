#pragma once
#include <cstdint>

namespace economy {

// What the daily refresh asks of the cash-out orders at a day boundary. For each order in
// list order: in Verify, in the ad mode with VerifyCountDown() below 1 it moves to
// Progressing; otherwise its verifyDailyTimer becomes 0 and verifyEnterTimer nowMs. In
// Activation, in the ad mode with an ADTimer condition whose ActivationCountDown() is 0 or
// less, it moves to Faliure. Without an order list nothing happens.
class OrderAging {
  public:
    virtual ~OrderAging() = default;
    virtual void AgeOrdersForNewDay(int64_t nowMs) = 0;
};

}  // namespace economy
