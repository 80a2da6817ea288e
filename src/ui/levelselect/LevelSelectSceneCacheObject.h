// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LevelBoard.h"
#include "ui/levelselect/LevelSelectSceneCache.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace quorvane {

// The level boards of every chapter for QML, one per chapter, rebuilt only
// when the chapter's completed or open levels change. Its owner replaces it
// with a new one to have every board built afresh.
class LevelSelectSceneCacheObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LevelSelectSceneCache)
    // How many boards were built so far, all chapters together.
    Q_PROPERTY(int buildCount READ buildCount NOTIFY buildCountChanged)

public:
    explicit LevelSelectSceneCacheObject(QObject* parent = nullptr);

    // The chapter's board, owned by the cache; null for a chapter without
    // levels. A board replaced by a newer one is deleted on a later turn.
    Q_INVOKABLE quorvane::LevelBoard* builtScene(int chapter, const QStringList& completedLevelIDs);

    int buildCount() const noexcept { return buildCount_; }

signals:
    void buildCountChanged();

private:
    LevelSelectSceneCache cache_;
    std::map<int, LevelBoard*> boards_;
    int buildCount_ = 0;
};

} // namespace quorvane
