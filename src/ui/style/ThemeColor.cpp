// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeColor.h"

#include <QHash>
#include <QtDebug>

namespace quorvane {

namespace {

// Dark surfaces, light text, a cool blue accent. Colours with an alpha are
// meant to be laid over other colours (overlays, rims, shadows).
QHash<QString, QColor> buildCatalogue()
{
    // QColor takes red, green, blue and an optional alpha that defaults to 255, so
    // BackgroundOverlay's 0xB3 is 179 / 255, about 70 % opaque, while Accent is fully opaque. The
    // keys must match the strings in ThemeColor.h's accessors letter for letter: a mismatch still
    // compiles and shows up only as a warning at run time.
    return {
        {QStringLiteral("PrimaryText"), QColor(0xF2, 0xF5, 0xFA)},
        {QStringLiteral("SecondaryText"), QColor(0xA7, 0xB1, 0xC2)},
        {QStringLiteral("TextOnMaterial"), QColor(0xEC, 0xF1, 0xF8)},
        {QStringLiteral("BackgroundPrimary"), QColor(0x0B, 0x0D, 0x12)},
        {QStringLiteral("BackgroundSecondary"), QColor(0x16, 0x1B, 0x26)},
        {QStringLiteral("BackgroundOverlay"), QColor(0x05, 0x07, 0x0B, 0xB3)},
        {QStringLiteral("SurfaceElevated"), QColor(0x34, 0x3D, 0x52)},
        {QStringLiteral("BorderDefault"), QColor(0x3C, 0x46, 0x5A)},
        {QStringLiteral("Separator"), QColor(0xFF, 0xFF, 0xFF, 0x1F)},
        {QStringLiteral("Highlight"), QColor(0xFF, 0xFF, 0xFF, 0x52)},
        {QStringLiteral("ShadowInner"), QColor(0x00, 0x00, 0x00, 0x73)},
        {QStringLiteral("Accent"), QColor(0x4F, 0x8B, 0xFF)},
        {QStringLiteral("Destructive"), QColor(0xFF, 0x5A, 0x5F)},
        {QStringLiteral("Hint"), QColor(0xFF, 0xC8, 0x4A)},
        {QStringLiteral("Placeholder"), QColor(0x7D, 0x87, 0x99)},
        {QStringLiteral("DebugSurface"), QColor(0xFF, 0x00, 0xFF, 0x40)},
    };
}

} // namespace

QColor ThemeColor::named(const QString& assetName)
{
    // Built by the first call and const from then on, so the iterator below stays valid.
    static const QHash<QString, QColor> catalogue = buildCatalogue();
    const auto found = catalogue.constFind(assetName);
    // Must come before the dereference at the end, since constEnd() points at no entry.
    if (found == catalogue.constEnd()) {
        qWarning().noquote() << "ThemeColor: no colour named" << assetName;
        return {};
    }
    return *found;
}

} // namespace quorvane
