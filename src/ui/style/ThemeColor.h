// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The sixteen named colours of the interface. Views take colours from here by
// name and vary only the opacity where they use them. The values form one dark,
// glassy palette; each is looked up by its asset name in one table, built once
// on first use.
class ThemeColor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor primaryText READ primaryText CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor textOnMaterial READ textOnMaterial CONSTANT)
    Q_PROPERTY(QColor backgroundPrimary READ backgroundPrimary CONSTANT)
    Q_PROPERTY(QColor backgroundSecondary READ backgroundSecondary CONSTANT)
    Q_PROPERTY(QColor backgroundOverlay READ backgroundOverlay CONSTANT)
    Q_PROPERTY(QColor surfaceElevated READ surfaceElevated CONSTANT)
    Q_PROPERTY(QColor borderDefault READ borderDefault CONSTANT)
    Q_PROPERTY(QColor separator READ separator CONSTANT)
    Q_PROPERTY(QColor highlight READ highlight CONSTANT)
    Q_PROPERTY(QColor shadowInner READ shadowInner CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    Q_PROPERTY(QColor hint READ hint CONSTANT)
    Q_PROPERTY(QColor placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QColor debugSurface READ debugSurface CONSTANT)

public:
    using QObject::QObject;

    // The colour stored under an asset name such as "PrimaryText"; an unknown
    // name prints one line and gives an invalid colour, which draws nothing.
    static QColor named(const QString& assetName);

    static QColor primaryText() { return named(QStringLiteral("PrimaryText")); }
    static QColor secondaryText() { return named(QStringLiteral("SecondaryText")); }
    static QColor textOnMaterial() { return named(QStringLiteral("TextOnMaterial")); }
    static QColor backgroundPrimary() { return named(QStringLiteral("BackgroundPrimary")); }
    static QColor backgroundSecondary() { return named(QStringLiteral("BackgroundSecondary")); }
    static QColor backgroundOverlay() { return named(QStringLiteral("BackgroundOverlay")); }
    static QColor surfaceElevated() { return named(QStringLiteral("SurfaceElevated")); }
    static QColor borderDefault() { return named(QStringLiteral("BorderDefault")); }
    static QColor separator() { return named(QStringLiteral("Separator")); }
    static QColor highlight() { return named(QStringLiteral("Highlight")); }
    static QColor shadowInner() { return named(QStringLiteral("ShadowInner")); }
    static QColor accent() { return named(QStringLiteral("Accent")); }
    static QColor destructive() { return named(QStringLiteral("Destructive")); }
    static QColor hint() { return named(QStringLiteral("Hint")); }
    static QColor placeholder() { return named(QStringLiteral("Placeholder")); }
    static QColor debugSurface() { return named(QStringLiteral("DebugSurface")); }
};

} // namespace quorvane
