// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureGrid.h"
#include "SelectedLevelData.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The level-select screen's rules for QML: the page a chosen chapter shows,
// the chapter tabs and the level a click on a slot picks.
class LevelSelectScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The backdrop picture drawn faintly over the chapter's gradient; empty
    // when the game ships none.
    Q_PROPERTY(QUrl backgroundSource READ backgroundSource CONSTANT)

public:
    using QObject::QObject;

    QUrl backgroundSource() const;

    // The chapter clamped to 1 ... chapterCount.
    Q_INVOKABLE int chosenChapter(int selectedChapter, int chapterCount) const;

    // Every chapter's tab in order, each a map of number, titleKey and
    // subtitleKey (key strings), isAvailable, isSelected,
    // showsFragmentCounter, seenFragments and totalFragments.
    Q_INVOKABLE QVariantList tabs(int chosenChapter, const QStringList& seenStoryFragmentIDs) const;

    // The level a click on a slot of the page of `chapter` picks.
    Q_INVOKABLE quorvane::SelectedLevelData selectedLevel(int chapter, const QString& levelID, const QString& levelName,
                                                          const quorvane::PictureGrid& imageData) const;
};

} // namespace quorvane
