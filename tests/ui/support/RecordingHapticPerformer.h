// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/feedback/HapticPerformer.h"

#include <QList>
#include <QObject>

namespace quorvane::testing {

// Keeps every pattern it is asked to play, in order. QML tests read `count`.
class RecordingHapticPerformer : public QObject, public HapticPerformer {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY performed)

public:
    void perform(HapticPattern pattern) override
    {
        patterns_.append(pattern);
        emit performed();
    }

    const QList<HapticPattern>& patterns() const { return patterns_; }
    int count() const { return int(patterns_.size()); }
    Q_INVOKABLE void clear()
    {
        patterns_.clear();
        emit performed();
    }

signals:
    void performed();

private:
    QList<HapticPattern> patterns_;
};

} // namespace quorvane::testing
