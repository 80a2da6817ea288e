// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model's Signal has a member named emit, which Qt defines as a macro.
#pragma push_macro("emit")
#undef emit
#include "core/Signal.h"
#include "game/gamecenter/LocalGameCenter.h"
#pragma pop_macro("emit")

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The local score keeper for the access point and its panel: whether the
// access point is on (the score service decides), and the player's best times
// and achievements as ScoreSummary lists them. Times are maps of levelID,
// chapter, order, nameKey (a key string) and timeText; achievements maps of
// id, titleKey, detailKey, percent (whole) and isComplete. Follows every
// change the keeper reports, so an open panel shows a new time at once.
class ScoreKeeperObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScoreKeeper)
    QML_UNCREATABLE("The application hands the window its score keeper.")
    Q_PROPERTY(bool isAccessPointActive READ isAccessPointActive NOTIFY changed)
    Q_PROPERTY(QVariantList times READ times NOTIFY changed)
    Q_PROPERTY(QVariantList achievements READ achievements NOTIFY changed)

public:
    // The keeper must outlive this object.
    explicit ScoreKeeperObject(LocalGameCenter& keeper, QObject* parent = nullptr);

    bool isAccessPointActive() const { return keeper_.isAccessPointActive(); }
    QVariantList times() const { return times_; }
    QVariantList achievements() const { return achievements_; }

signals:
    void changed();

private:
    void refresh();

    LocalGameCenter& keeper_;
    QVariantList times_;
    QVariantList achievements_;
    Subscription subscription_;
};

} // namespace quorvane
