// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The font families the interface is drawn with, by name. A generic family
// ("monospace", "sans-serif") is whatever font the player's machine maps it
// to, with other glyph shapes, widths and heights: the game names the DejaVu
// families it depends on instead, so it looks the same everywhere. Views set
// monospace or serif text through this singleton; every other text takes the
// application font, which install() makes the sans family.
class FontFamilies : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString sans READ sans CONSTANT)
    Q_PROPERTY(QString monospace READ monospace CONSTANT)
    Q_PROPERTY(QString serif READ serif CONSTANT)

public:
    using QObject::QObject;

    static QString sans() { return QStringLiteral("DejaVu Sans"); }
    static QString monospace() { return QStringLiteral("DejaVu Sans Mono"); }
    static QString serif() { return QStringLiteral("DejaVu Serif"); }

    // Makes the sans family the application font, at the size the platform
    // gives, and the generic families the stand-ins for a named family the
    // machine lacks. Once QGuiApplication exists, before the first window.
    static void install();
};

} // namespace quorvane
