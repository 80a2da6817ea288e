// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathElision.h"

#include <QFontMetricsF>

namespace quorvane {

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
    if (cut > 0) {
        const QString folder = path.left(cut);
        const QString name = path.mid(cut);
        // Two pieces measured apart may kern where they meet: the whole is
        // measured again and the folder given less until it fits.
        for (qreal room = width - metrics.horizontalAdvance(name);
             room >= metrics.horizontalAdvance(QStringLiteral("…")); room -= 1) {
            const QString shown = metrics.elidedText(folder, Qt::ElideMiddle, room) + name;
            if (metrics.horizontalAdvance(shown) <= width)
                return shown;
        }
    }
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

} // namespace quorvane
