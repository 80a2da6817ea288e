// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceEventPublisher.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

using testing::idFor;

// Subscribers append each event they hear to a vector, and the tests compare those vectors with
// what was sent. The vectors are declared before the subscriptions whose callbacks refer to them,
// so they outlive them. A receiver hears events only while its Subscription object exists, which
// is why each one is kept in a named local.
TEST(WorkspaceEventPublisher, DeliversSynchronouslyToPresentReceiversOnly)
{
    WorkspaceEventPublisher publisher;
    publisher.send(WorkspaceEvent::workspaceCleared()); // nobody listens: dropped

    std::vector<WorkspaceEvent> first;
    std::vector<WorkspaceEvent> second;
    Subscription firstSubscription = publisher.subscribe([&](const WorkspaceEvent& e) { first.push_back(e); });
    {
        // Ends with this block, so the later blockMoved reaches first alone and second stays at
        // one event.
        Subscription secondSubscription = publisher.subscribe([&](const WorkspaceEvent& e) { second.push_back(e); });
        publisher.send(WorkspaceEvent::blockAdded(idFor(1)));
        EXPECT_EQ(second, std::vector{WorkspaceEvent::blockAdded(idFor(1))}); // before send returned
    }
    publisher.send(WorkspaceEvent::blockMoved(idFor(1), {3, 4}));

    EXPECT_EQ(first, (std::vector{WorkspaceEvent::blockAdded(idFor(1)), WorkspaceEvent::blockMoved(idFor(1), {3, 4})}));
    EXPECT_EQ(second, std::vector{WorkspaceEvent::blockAdded(idFor(1))});
}

TEST(WorkspaceEventPublisher, ABatchIsOneDelivery)
{
    WorkspaceEventPublisher publisher;
    std::vector<WorkspaceEvent> received;
    Subscription subscription = publisher.subscribe([&](const WorkspaceEvent& e) { received.push_back(e); });

    const std::vector<WorkspaceEvent> events{WorkspaceEvent::connectionCreated(idFor(1), idFor(2), idFor(3)),
                                             WorkspaceEvent::astNodeChanged(idFor(4))};
    publisher.sendBatch(events);
    // An empty batch is not skipped: it arrives as a BatchUpdate with no events, which makes the
    // second entry in received.
    publisher.sendBatch({});

    ASSERT_EQ(received.size(), 2u);
    const auto* batch = received[0].as<WorkspaceEvent::BatchUpdate>();
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->events, events);
    const auto* empty = received[1].as<WorkspaceEvent::BatchUpdate>();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->events.empty());
}

} // namespace
} // namespace quorvane
