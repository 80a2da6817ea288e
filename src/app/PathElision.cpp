// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathElision.h"

#include <QFontMetricsF>

#include <optional>

namespace quorvane {

namespace {

// The start of the path elided at its end to fit room, followed by the tail,
// or nothing when not even the start's first name and an ellipsis fit. Two
// pieces measured apart may kern where they meet: the whole is measured again
// and the start given less until it fits.
std::optional<QString> startThenTail(const QFontMetricsF& metrics, const QString& start, const QString& firstName,
                                     const QString& tail, qreal width)
{
    const qreal least = metrics.horizontalAdvance(firstName + QStringLiteral("…"));
    for (qreal room = width - metrics.horizontalAdvance(tail); room >= least; room -= 1) {
        const QString shown = metrics.elidedText(start, Qt::ElideRight, room) + tail;
        if (metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    return std::nullopt;
}

} // namespace

QString PathElision::elide(const QString& path, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // The last name begins after the last separator that is not the path's
    // own trailing one.
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const qsizetype cut = end > 0 ? path.lastIndexOf(QLatin1Char('/'), end - 1) : -1;
    if (cut <= 0)
        return metrics.elidedText(path, Qt::ElideMiddle, width);

    // Shown: where the path starts, the folder holding the file (which tells
    // the player the most, "…/Quorvane/"), and the name. Folders nearer the
    // start go whole into the tail while it takes half the line at most.
    const qsizetype firstEnd = path.indexOf(QLatin1Char('/'), 1);
    const QString firstName = path.left(firstEnd);
    std::optional<QString> best;
    for (qsizetype from = path.lastIndexOf(QLatin1Char('/'), cut - 1); from >= firstEnd && from > 0;
         from = path.lastIndexOf(QLatin1Char('/'), from - 1)) {
        const QString tail = path.mid(from);
        if (best && metrics.horizontalAdvance(tail) > width / 2)
            break;
        const std::optional<QString> shown = startThenTail(metrics, path.left(from), firstName, tail, width);
        if (!shown)
            break;
        best = shown;
    }
    if (best)
        return *best;
    // No room for the start as well: the folder holding the file still
    // tells more than a piece of the start would.
    const qsizetype nearest = path.lastIndexOf(QLatin1Char('/'), cut - 1);
    if (nearest > 0) {
        const QString shown = QStringLiteral("…") + path.mid(nearest);
        if (metrics.horizontalAdvance(shown) <= width)
            return shown;
    }

    // No room for the folder either: the folders' middle gives way alone.
    const QString folder = path.left(cut);
    const QString name = path.mid(cut);
    for (qreal room = width - metrics.horizontalAdvance(name); room >= metrics.horizontalAdvance(QStringLiteral("…"));
         room -= 1) {
        const QString shown = metrics.elidedText(folder, Qt::ElideMiddle, room) + name;
        if (metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

} // namespace quorvane
