// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Signal.h"
#include "editor/WorkspaceEvent.h"

#include <functional>
#include <vector>

namespace quorvane {

// The channel on which the workspace controller announces its edits. Each
// event reaches the receivers subscribed at that moment, synchronously,
// before send() returns; nothing is kept for receivers that subscribe later,
// and an event sent with no receiver is dropped.
class WorkspaceEventPublisher {
public:
    using Receiver = std::function<void(const WorkspaceEvent&)>;

    WorkspaceEventPublisher() = default;
    WorkspaceEventPublisher(const WorkspaceEventPublisher&) = delete;
    WorkspaceEventPublisher& operator=(const WorkspaceEventPublisher&) = delete;

    // Receivers can listen but not send; the subscription ends with the
    // returned handle.
    Subscription subscribe(Receiver receiver) { return eventSubject_.connect(std::move(receiver)); }

    void send(const WorkspaceEvent& event) { eventSubject_.emit(event); }
    // One batchUpdate holding the events in the given order (an empty list
    // still makes one, empty, batch).
    void sendBatch(std::vector<WorkspaceEvent> events) { send(WorkspaceEvent::batchUpdate(std::move(events))); }

private:
    Signal<const WorkspaceEvent&> eventSubject_;
};

} // namespace quorvane
