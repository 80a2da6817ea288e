// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Watches an integer counter that its owner raises whenever an event happens,
// and fires when the counter has changed to a value of 1 or more. The value it
// starts with (set while QML creates the object, or 0 for an object made in
// C++) never fires, and resetting the counter to 0 fires nothing.
//
// The reaction is deferred to the event loop's next turn and looks at the
// counter then: it never runs inside the write that changed the counter, and
// changes that cancel out within one turn (1 -> 0 -> 1) fire nothing.
class CounterTrigger : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)

public:
    explicit CounterTrigger(QObject* parent = nullptr);

    int trigger() const { return trigger_; }
    void setTrigger(int value);

    void classBegin() override;
    void componentComplete() override;

signals:
    void triggerChanged();
    void fired();

private:
    void react();

    int trigger_ = 0;
    int lastSeen_ = 0;
    bool beingCreated_ = false;
    bool reactionQueued_ = false;
};

} // namespace quorvane
