// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The symbol and colour of a block category, looked up by its title
// ("Numbers", "Logic", ...), as the palette's section headers and category
// chips show them. The titles themselves are shown as they are.
class BlockCategoryStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The category's symbol name, e.g. "number"; for an unknown title, one
    // printed line and the empty name, so no icon is drawn.
    Q_INVOKABLE static QString symbol(const QString& categoryTitle);
    // The category's colour; for an unknown title, one printed line and an
    // invalid colour, which draws nothing.
    Q_INVOKABLE static QColor color(const QString& categoryTitle);
};

} // namespace quorvane
