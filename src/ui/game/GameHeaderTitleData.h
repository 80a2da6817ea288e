// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/game/GameHeaderTitle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The texts of the header's title group as one value for QML; the rules
// that make them are GameHeaderTitle's.
class GameHeaderTitleData {
    Q_GADGET
    QML_VALUE_TYPE(gameHeaderTitle)
    // Empty when the chapter has no title.
    Q_PROPERTY(QString chapterTitle READ chapterTitle CONSTANT)
    Q_PROPERTY(bool showsSeparator READ showsSeparator CONSTANT)
    // Empty without a level number.
    Q_PROPERTY(QString levelText READ levelText CONSTANT)
    Q_PROPERTY(QString nameLine READ nameLine CONSTANT)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel CONSTANT)

public:
    GameHeaderTitleData() = default;
    explicit GameHeaderTitleData(GameHeaderTitle title)
        : title_(std::move(title))
    {
    }

    QString chapterTitle() const;
    bool showsSeparator() const { return title_.showsSeparator(); }
    QString levelText() const;
    QString nameLine() const;
    QString accessibilityLabel() const;

    friend bool operator==(const GameHeaderTitleData& a, const GameHeaderTitleData& b)
    {
        return a.title_.chapterNumber == b.title_.chapterNumber && a.title_.levelNumber == b.title_.levelNumber
            && a.title_.levelName == b.title_.levelName && a.title_.chapterTitle == b.title_.chapterTitle;
    }

private:
    GameHeaderTitle title_;
};

} // namespace quorvane
