// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// One "has been shown" flag in the user's preferences. A missing key reads
// false; a reset writes false rather than removing the key, so a reset game
// is told apart from one that never ran.
class SeenFlagStore : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool hasSeen READ hasSeen NOTIFY hasSeenChanged)

public:
    bool hasSeen() const;
    Q_INVOKABLE void markSeen() { write(true); }
    Q_INVOKABLE void reset() { write(false); }

signals:
    void hasSeenChanged();

protected:
    SeenFlagStore(QString settingsKey, QObject* parent);

private:
    void write(bool seen);

    QString settingsKey_;
};

} // namespace quorvane
