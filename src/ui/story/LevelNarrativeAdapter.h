// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/LevelNarrative.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvane {

// The narrative of one level for the reward screen, with its text keys as
// key strings for the localizer's table. A level without a narrative reads
// `exists` false and empty fields.
class LevelNarrativeAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString levelID READ levelID WRITE setLevelID NOTIFY narrativeChanged)
    Q_PROPERTY(bool exists READ exists NOTIFY narrativeChanged)
    Q_PROPERTY(int chapter READ chapter NOTIFY narrativeChanged)
    Q_PROPERTY(int levelOrder READ levelOrder NOTIFY narrativeChanged)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY narrativeChanged)
    Q_PROPERTY(QString flavorKey READ flavorKey NOTIFY narrativeChanged)
    // "memoir" or "terminal".
    Q_PROPERTY(QString fontStyle READ fontStyle NOTIFY narrativeChanged)
    // Empty when the level has no illustration.
    Q_PROPERTY(QString illustrationAssetName READ illustrationAssetName NOTIFY narrativeChanged)
    // The illustration's picture, or an empty URL when the level has none or
    // the game lacks its picture (the reveal goes on without it).
    Q_PROPERTY(QUrl illustrationSource READ illustrationSource NOTIFY narrativeChanged)
    // The title key of the narrative's chapter header; empty when no chapter
    // header bears its number, and the header line is then left out.
    Q_PROPERTY(QString chapterTitleKey READ chapterTitleKey NOTIFY narrativeChanged)

public:
    using QObject::QObject;

    QString levelID() const { return levelID_; }
    void setLevelID(const QString& levelID);

    bool exists() const { return narrative_.has_value(); }
    int chapter() const { return narrative_ ? narrative_->chapter : 0; }
    int levelOrder() const { return narrative_ ? narrative_->levelOrder : 0; }
    QString titleKey() const;
    QString flavorKey() const;
    QString fontStyle() const;
    QString illustrationAssetName() const;
    QUrl illustrationSource() const;
    QString chapterTitleKey() const;

signals:
    void narrativeChanged();

private:
    QString levelID_;
    std::optional<LevelNarrative> narrative_;
};

} // namespace quorvane
