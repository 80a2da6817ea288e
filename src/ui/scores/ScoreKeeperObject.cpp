// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScoreKeeperObject.h"

#include "ui/scores/ScoreSummary.h"

#include <QString>
#include <QVariantMap>

namespace quorvane {
namespace {

// Turns the keeper's best scores and achievements into lists of variant maps, the form QML reads
// by field name. refresh() builds both lists from one ScoreSummary, at construction and again at
// each change the keeper announces. Names, titles and details go out as text keys, whereas level
// times go out already formatted.
QString keyString(L10n textKey)
{
    const std::string_view text = key(textKey);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ScoreKeeperObject::ScoreKeeperObject(LocalGameCenter& keeper, QObject* parent)
    : QObject(parent)
    , keeper_(keeper)
    , subscription_(keeper.changed.connect([this] {
        // The lists are rebuilt before the signal goes out, so whoever reads them in answer to it
        // gets the new values.
        refresh();
        emit changed();
    }))
{
    // The subscription only reports later changes, so the first fill is done here.
    refresh();
}

void ScoreKeeperObject::refresh()
{
    const ScoreSummary summary = ScoreSummary::make(keeper_.bestScores(), keeper_.achievements());
    // The loop below appends, so without clearing, each refresh would repeat the earlier entries.
    times_.clear();
    for (const ScoreSummary::LevelTime& time : summary.times) {
        times_.append(QVariantMap{
            {QStringLiteral("levelID"), QString::fromStdString(time.levelID)},
            {QStringLiteral("chapter"), qlonglong(time.chapter)},
            {QStringLiteral("order"), qlonglong(time.order)},
            {QStringLiteral("nameKey"), keyString(time.nameKey)},
            {QStringLiteral("timeText"), QString::fromStdString(ScoreSummary::timeText(time.milliseconds))},
        });
    }
    achievements_.clear();
    for (const ScoreSummary::Achievement& achievement : summary.achievements) {
        achievements_.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(achievement.identifier)},
            {QStringLiteral("titleKey"), keyString(achievement.titleKey)},
            {QStringLiteral("detailKey"), keyString(achievement.detailKey)},
            {QStringLiteral("percent"), achievement.wholePercent},
            {QStringLiteral("isComplete"), achievement.isComplete},
        });
    }
}

} // namespace quorvane
