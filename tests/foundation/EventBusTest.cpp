/*
 * Exercises two event tables: QBroadcast, keyed by text with typed callbacks, and
 * LocalizationEvent, keyed by an enum value. Both are reached through static calls, so a listener
 * stays registered from one call to the next, and the tests use separate event names to keep out
 * of each other's way. Misuse raises EventBusError, which ErrorOf turns into text for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/LocalizationEvent.h"
#include "foundation/QBroadcast.h"

namespace {

using QGF::CallBack;
using QGF::EventBusError;
using QGF::QBroadcast;

// The text of the error `action` raises, or "" when it raises none.
std::string ErrorOf(const std::function<void()>& action) {
    // Only EventBusError is caught; another exception type passes through and fails the test. An
    // expected "" therefore asserts that the action raised nothing.
    try {
        action();
    } catch (const EventBusError& e) {
        return e.what();
    }
    return "";
}

TEST(QBroadcast, ListenersOfEveryArityRunInSubscriptionOrder) {
    std::vector<std::string> calls;
    // Callbacks are kept in named variables because RemoveListener is later given the same object
    // that was added.
    CallBack<> zero = [&] { calls.push_back("0"); };
    CallBack<int, std::string, double, bool, char> five = [&](int i, std::string s, double d, bool b,
                                                              char c) {
        // The double is cast to int first, since to_string(2.0) would give "2.000000". The
        // arguments 1, "a", 2.0, true, 'z' thus become "1a2tz".
        calls.push_back(std::to_string(i) + s + std::to_string(static_cast<int>(d)) + (b ? "t" : "f") + c);
    };
    CallBack<> later = [&] { calls.push_back("later"); };
    QBroadcast::AddListener("arity.zero", zero);
    QBroadcast::AddListener("arity.zero", later);
    QBroadcast::AddListener("arity.five", five);
    QBroadcast::SendEnevt("arity.zero");
    // The argument types are spelled out because deduction would take "a" as a character pointer,
    // which is not the std::string the listener was registered with.
    QBroadcast::SendEnevt<int, std::string, double, bool, char>("arity.five", 1, "a", 2.0, true, 'z');
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "later", "1a2tz"}));
    QBroadcast::RemoveListener("arity.zero", zero);
    QBroadcast::RemoveListener("arity.zero", later);
    QBroadcast::RemoveListener("arity.five", five);
}

TEST(QBroadcast, SubscribingTwiceRunsTwiceAndOneRemovalLeavesOne) {
    int runs = 0;
    CallBack<int> add = [&](int n) { runs += n; };
    QBroadcast::AddListener("twice", add);
    QBroadcast::AddListener("twice", add);
    QBroadcast::SendEnevt<int>("twice", 1);
    EXPECT_EQ(runs, 2);
    QBroadcast::RemoveListener("twice", add);
    QBroadcast::SendEnevt<int>("twice", 1);
    // One of the two subscriptions is left, so this send adds 1 to the 2 already counted.
    EXPECT_EQ(runs, 3);
    QBroadcast::RemoveListener("twice", add);
    QBroadcast::SendEnevt<int>("twice", 1);  // entry gone: nothing runs, nothing fails
    EXPECT_EQ(runs, 3);
}

TEST(QBroadcast, ListenerMayUnsubscribeItselfWhileCalled) {
    int runs = 0;
    CallBack<> self;
    // The variable is declared before it is assigned so that the lambda can capture it by
    // reference and hand itself to RemoveListener.
    self = [&] {
        ++runs;
        // The entry goes away while its own send is still running, so sending must survive a
        // change to the table. The second send finds no listener and returns quietly, leaving runs
        // at 1.
        QBroadcast::RemoveListener("self", self);
    };
    QBroadcast::AddListener("self", self);
    QBroadcast::SendEnevt("self");
    QBroadcast::SendEnevt("self");
    EXPECT_EQ(runs, 1);
}

// Every failure text, and that the table is unchanged after it.
TEST(QBroadcast, FailureTexts) {
    const CallBack<int> onInt = [](int) {};
    const CallBack<std::string> onText = [](std::string) {};
    const CallBack<int> none;
    QBroadcast::AddListener("f.int", onInt);
    QBroadcast::AddListener("f.empty", none);  // known event, no callback
    // Error texts are expected to name callback types in this written form, with std::string
    // unexpanded.
    const std::string intName = "QGF::CallBack<int>";
    const std::string textName = "QGF::CallBack<std::string>";
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string text;
    };
    // Rows share one table and run in order, so a failed call that altered it would upset later
    // rows. Sending to an event without a callback gives the same text as a wrong type, while
    // sending to an unknown event is no error.
    const Case cases[] = {
        {"add another type", [&] { QBroadcast::AddListener("f.int", onText); },
         "尝试为事件f.int添加不同类型的委托，当前事件对应的的委托是" + intName + "，要添加的委托类型是" +
             textName},
        {"remove another type", [&] { QBroadcast::RemoveListener("f.int", onText); },
         "移除监听错误:尝试为事件f.int移除不同类型的委托，当前委托类型为" + intName +
             ",要移除的委托的类型为" + textName},
        {"remove from an event without callback", [&] { QBroadcast::RemoveListener("f.empty", onInt); },
         "移除监听错误:事件f.empty没有对应的委托"},
        {"remove from an unknown event", [&] { QBroadcast::RemoveListener("f.unknown", onInt); },
         "移除监听错误:没有事件码f.unknown"},
        {"send another type", [&] { QBroadcast::SendEnevt<std::string>("f.int", "x"); },
         "广播事件错误:事件f.int对应的委托具有不同类型"},
        {"send to an event without callback", [&] { QBroadcast::SendEnevt<int>("f.empty", 1); },
         "广播事件错误:事件f.empty对应的委托具有不同类型"},
        {"send to an unknown event", [&] { QBroadcast::SendEnevt<int>("f.unknown", 1); }, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.action), c.text) << c.what;

    int runs = 0;
    // Succeeds only if onInt is still registered after the failures above. Taking out the last
    // callback also frees the name from its type.
    QBroadcast::RemoveListener("f.int", onInt);
    QBroadcast::AddListener(
        "f.int", CallBack<std::string>([&](std::string) { ++runs; }));  // now free for another type
    QBroadcast::SendEnevt<std::string>("f.int", "x");
    EXPECT_EQ(runs, 1);
}

TEST(QBroadcast, RemovingTheLastCallbackDeletesTheEvent) {
    const CallBack<int> onInt = [](int) {};
    QBroadcast::AddListener("last", onInt);
    QBroadcast::RemoveListener("last", onInt);
    // The text is the one for an unknown event, not the one for an event without a callback, which
    // shows that the entry itself was deleted.
    EXPECT_EQ(ErrorOf([&] { QBroadcast::RemoveListener("last", onInt); }), "移除监听错误:没有事件码last");
}

TEST(LocalizationEvent, BroadcastReachesEveryListenerAndFailuresAreReported) {
    int runs = 0;
    const LocalizationEvent::CallBack a = [&] { ++runs; };
    const LocalizationEvent::CallBack b = [&] { runs += 10; };
    const auto type = LocalizationEventType::ChangeLanguage;
    LocalizationEvent::BroadCast(type);  // nobody listening: nothing happens
    LocalizationEvent::AddListener(type, a);
    LocalizationEvent::AddListener(type, b);
    LocalizationEvent::BroadCast(type);
    // 1 from a plus 10 from b: each ran exactly once.
    EXPECT_EQ(runs, 11);
    LocalizationEvent::RemoveListener(type, a);
    LocalizationEvent::RemoveListener(type, b);
    // With both listeners gone the entry is gone too, so a further removal reports a missing event
    // code.
    EXPECT_EQ(ErrorOf([&] { LocalizationEvent::RemoveListener(type, a); }), "移除失败，事件码为空");

    // An empty callback still creates the entry. Removal now fails with a different text, and
    // BroadCast, silent when there was no entry, raises an error.
    LocalizationEvent::AddListener(type, LocalizationEvent::CallBack());  // known, without callback
    EXPECT_EQ(ErrorOf([&] { LocalizationEvent::RemoveListener(type, a); }), "移除失败，对应事件为空");
    EXPECT_EQ(ErrorOf([&] { LocalizationEvent::BroadCast(type); }), "广播事件错误，对应事件为空");
    // A real callback can be added over the empty one, and removing it drops the entry, so the
    // last check gets the missing-code text again.
    LocalizationEvent::AddListener(type, a);
    LocalizationEvent::RemoveListener(type, a);  // leaves the table empty again
    EXPECT_EQ(ErrorOf([&] { LocalizationEvent::RemoveListener(type, a); }), "移除失败，事件码为空");
}

}  // namespace
