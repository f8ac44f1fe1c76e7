#pragma once

class PrefStore;

namespace economy {

class NetClock;
class OrderAging;

// The daily check: on the first level load of a new network day it restarts the day's
// level count and ages the cash-out orders.
class TimeTool {
  public:
    static TimeTool* Instance;

    // orders may be null while there is no order book.
    TimeTool(PrefStore& store, NetClock& clock, OrderAging* orders)
        : store_(store), clock_(clock), orders_(orders) {}

    void SetOrders(OrderAging* orders) { orders_ = orders; }

    // Runs when the tool starts and before every level is read.
    void RefreshData();

  private:
    PrefStore& store_;
    NetClock& clock_;
    OrderAging* orders_;
};

}  // namespace economy
