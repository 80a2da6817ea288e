// SPDX-License-Identifier: GPL-3.0-or-later
#include "SymbolIcons.h"

#include <QFile>
#include <QtDebug>

namespace quorvane {

// Looks the icon up by its ":/" path, the form QFile reads, and returns the same path as a "qrc:/"
// URL, the form QML loads.
QUrl SymbolIcons::url(const QString& symbolName)
{
    const QString path = QStringLiteral("/Quorvane/UI/icons/%1.svg").arg(symbolName);
    if (symbolName.isEmpty() || !QFile::exists(QLatin1Char(':') + path)) {
        qWarning().noquote() << "SymbolIcons: no icon for the symbol" << ('"' + symbolName + '"');
        return {};
    }
    return QUrl(QStringLiteral("qrc") + QLatin1Char(':') + path);
}

} // namespace quorvane
