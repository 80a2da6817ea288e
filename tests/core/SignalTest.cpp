// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Exercises Signal together with the Subscription that connect returns. emit calls the slots in
// connection order, and a slot stays connected only as long as its Subscription is held, which is
// why the tests keep the result of every connect. The later cases act from inside a running slot:
// disconnecting, connecting, destroying the signal or emitting again. There, a disconnected slot
// is skipped if its turn has not come, while a new one waits for the next emission.
TEST(Signal, CallsSlotsInConnectionOrderWithTheArguments)
{
    Signal<int, const std::string&> signal;
    std::vector<std::string> calls;
    auto first = signal.connect([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto second = signal.connect([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    signal.emit(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
    EXPECT_EQ(signal.connectionCount(), 2U);
}

TEST(Signal, SubscriptionsDisconnectWhenDestroyedOrReset)
{
    Signal<> signal;
    int calls = 0;
    {
        auto subscription = signal.connect([&] { ++calls; });
        signal.emit();
        EXPECT_TRUE(subscription.connected());
    }
    // The subscription ended with the block above, so this emission reaches no slot and the count
    // stays at 1.
    signal.emit();
    EXPECT_EQ(calls, 1);

    auto subscription = signal.connect([&] { ++calls; });
    subscription.disconnect();
    EXPECT_FALSE(subscription.connected());
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.connectionCount(), 0U);

    // A moved subscription keeps the connection; assigning over one drops it.
    auto moved = signal.connect([&] { ++calls; });
    // The connection now belongs to holder; the moved-from subscription no longer controls it.
    Subscription holder = std::move(moved);
    signal.emit();
    EXPECT_EQ(calls, 2);
    // Assigning ends the connection held before, so the next emission adds only 10: 2 + 10 = 12.
    // Had the old slot survived, the result would be 13.
    holder = signal.connect([&] { calls += 10; });
    signal.emit();
    EXPECT_EQ(calls, 12);
}

TEST(Signal, UnsubscribingDuringEmission)
{
    struct Case {
        const char* name;
        int disconnectFromSlot; // which slot (0, 1, 2) disconnects ...
        int disconnected;       // ... which subscription
        std::vector<int> firstEmission;
        std::vector<int> secondEmission;
    };
    // When slot 0 disconnects slot 2, slot 2 is already missing from the running emission. When
    // slot 2 disconnects slot 0, slot 0 has already run and is missing only from the second one.
    const Case cases[] = {
        {"itself", 1, 1, {0, 1, 2}, {0, 2}},
        {"a later slot", 0, 2, {0, 1}, {0, 1}},
        {"an earlier slot", 2, 0, {0, 1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal<> signal;
        std::vector<int> calls;
        // Sized up front with unconnected subscriptions, so a slot can reach any of them by index
        // while it runs.
        std::vector<Subscription> subscriptions(3);
        for (int i = 0; i < 3; ++i) {
            // i is captured by copy because each slot needs its own number. In the "a later slot"
            // case, slot 0 disconnects slot 2 again in the second emission, which has no effect.
            subscriptions[i] = signal.connect([&, i] {
                calls.push_back(i);
                if (i == c.disconnectFromSlot)
                    subscriptions[c.disconnected].disconnect();
            });
        }
        signal.emit();
        EXPECT_EQ(calls, c.firstEmission);
        calls.clear();
        signal.emit();
        EXPECT_EQ(calls, c.secondEmission);
    }
}

TEST(Signal, SlotConnectedDuringEmissionWaitsForTheNextOne)
{
    Signal<> signal;
    std::vector<std::string> calls;
    // Lives outside the slot so that the new connection outlasts the call that made it. Being
    // filled also keeps the second emission from connecting another one.
    std::optional<Subscription> late;
    auto first = signal.connect([&] {
        calls.push_back("first");
        if (!late)
            late = signal.connect([&] { calls.push_back("late"); });
    });
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Signal, ReleasesADisconnectedSlotsCapturesAfterItReturns)
{
    Signal<> signal;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    Subscription subscription;
    // subscription is captured by reference because it is assigned only after connect returns.
    // token is captured by copy, which makes the slot an owner of it. The slot reads token after
    // disconnecting itself, so its captures must live until it returns.
    subscription = signal.connect([&subscription, token] {
        subscription.disconnect();
        EXPECT_EQ(*token, 0); // still alive while running
    });
    // Leaves the slot's copy as the only owner, so watch expires exactly when the signal lets go
    // of the slot.
    token.reset();
    EXPECT_FALSE(watch.expired());
    signal.emit();
    EXPECT_TRUE(watch.expired());
}

TEST(Signal, ASlotMayDestroyTheSignal)
{
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    auto first = signal->connect([&] {
        ++calls;
        signal.reset();
    });
    auto second = signal->connect([&] { ++calls; });
    signal->emit();
    EXPECT_EQ(calls, 2); // the snapshot taken at the start still runs
    // A Subscription may outlive its signal: it then reports no connection, and disconnecting does
    // nothing.
    EXPECT_FALSE(first.connected());
    first.disconnect(); // the signal is gone: nothing to do
}

TEST(Signal, NestedEmission)
{
    Signal<int> signal;
    std::vector<int> calls;
    auto subscription = signal.connect([&](int depth) {
        calls.push_back(depth);
        // The bound ends the recursion, giving depths 0, 1 and 2.
        if (depth < 2)
            signal.emit(depth + 1);
    });
    signal.emit(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

} // namespace
} // namespace quorvane
