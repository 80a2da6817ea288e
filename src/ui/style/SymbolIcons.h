// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Symbol names, such as "arrow.uturn.backward", name the game's own SVG icons:
// one file per name under the module's icons/ folder. The icons are drawn in
// white so that views can tint them.
class SymbolIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The icon's resource URL; for a name without an icon, one printed line
    // and an empty URL, so the view shows nothing instead of a broken image.
    Q_INVOKABLE static QUrl url(const QString& symbolName);
};

} // namespace quorvane
