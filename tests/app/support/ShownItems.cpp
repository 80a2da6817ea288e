// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownItems.h"

#include "ui/style/FontFamilies.h"

#include <QColor>
#include <QDebug>
#include <QFont>

namespace quorvane::testing {

// Finds what a player can see in a Qt Quick item tree and checks its texts, places and fonts. Most
// searches go through collectShown with a test of their own, reading types and properties by name,
// and compare rectangles in scene coordinates. This check climbs from the item to the root and
// judges each opacity by itself: two ancestors at 0.05 each still count as shown, though together
// they draw at 0.0025. A null item counts as shown, as the loop never runs.
bool isShown(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0.01)
            return false;
    return true;
}

void collectShown(QQuickItem* root, const QString& name, QList<QQuickItem*>& found)
{
    // A lambda, unlike a QString, selects the template overload, so this does not call itself.
    collectShown(root, [&](const QQuickItem* item) { return item->objectName() == name; }, found);
}

QQuickItem* findShown(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    collectShown(root, name, found);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem* findMade(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    // A child is tested before its own children, and its whole branch before its next sibling.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findMade(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* blockViewOf(QQuickItem* root, const QString& blockID)
{
    QList<QQuickItem*> found;
    collectShown(
        root,
        [&](QQuickItem* item) {
            // property() gives an invalid value for a name the item does not have, so other items
            // that carry the same blockId are passed over.
            return item->property("blockId").toString() == blockID && item->property("valueTapArea").isValid();
        },
        found);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem*> numberValueLabels(QQuickItem* root)
{
    QList<QQuickItem*> labels, numbers;
    collectShown(root, QStringLiteral("valueLabel"), labels);
    for (QQuickItem* label : labels) {
        bool isNumber = false;
        if (!label->childItems().isEmpty())
            label->childItems().first()->property("text").toString().toDouble(&isNumber);
        if (isNumber)
            numbers.append(label);
    }
    return numbers;
}

double effectiveOpacity(const QQuickItem* item)
{
    double opacity = 1;
    // Half-faded inside half-faded gives 0.5 * 0.5 = 0.25; one hidden ancestor makes the whole
    // product 0.
    for (; item; item = item->parentItem())
        opacity *= item->isVisible() ? item->opacity() : 0;
    return opacity;
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QPoint centreOf(const QQuickItem* item)
{
    return sceneRect(item).center().toPoint();
}

QRectF drawnText(const QQuickItem* text)
{
    // boundingRect() follows the laid-out text and not the item's width and height, so lines that
    // overflow the item show up here.
    return text->mapRectToScene(text->boundingRect());
}

QStringList cutTexts(QQuickItem* root, const QRectF& window)
{
    QList<QQuickItem*> texts;
    collectShown(root, [](QQuickItem* item) { return item->inherits("QQuickText"); }, texts);
    QStringList cut;
    for (QQuickItem* text : texts) {
        const QString shown = text->property("text").toString();
        if (shown.trimmed().isEmpty())
            continue;
        // Half a point of rounding either way.
        const QRectF lines = drawnText(text).adjusted(0.5, 0.5, -0.5, -0.5);
        // With half a point taken off each side, a text ending at 800.4 in a window 800 wide
        // counts as ending at 799.9 and passes.
        QString why;
        // Asked first, because an elided text has shortened itself to fit and would pass the
        // checks of place below.
        if (text->property("truncated").toBool())
            why = QStringLiteral("elided");
        else if (!window.contains(lines))
            why = QStringLiteral("past the window");
        // Stops at the first reason found, so the nearest clipping ancestor that cuts the text is
        // the one named.
        for (QQuickItem* up = text->parentItem(); why.isEmpty() && up; up = up->parentItem())
            if (up->clip() && !up->inherits("QQuickFlickable") && !sceneRect(up).contains(lines))
                why = QStringLiteral("cut by ") + QDebug::toString(up);
        if (!why.isEmpty())
            cut << QStringLiteral("\"%1\" at %2: %3").arg(shown, QDebug::toString(lines), why);
    }
    return cut;
}

QQuickItem* surfaceOf(const QQuickItem* text)
{
    QQuickItem* filled = nullptr;
    // The nearest filled rectangle is only remembered on the way up and counts once a button is
    // reached above it. A rectangle with alpha 0 draws nothing and is passed over.
    for (QQuickItem* up = text->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickAbstractButton"))
            return filled ? filled : up;
        if (!filled && up->inherits("QQuickRectangle") && up->property("color").value<QColor>().alpha() > 0)
            filled = up;
    }
    return nullptr;
}

QStringList captionsOutsideTheirControls(QQuickItem* root)
{
    QList<QQuickItem*> texts;
    // Texts on no button are dropped here, so surfaceOf() below does not return null.
    collectShown(root, [](QQuickItem* item) { return item->inherits("QQuickText") && surfaceOf(item); }, texts);
    QStringList outside;
    for (QQuickItem* text : texts) {
        const QString shown = text->property("text").toString();
        if (shown.trimmed().isEmpty())
            continue;
        // Half a point of rounding either way.
        const QRectF lines = drawnText(text).adjusted(0.5, 0.5, -0.5, -0.5);
        const QQuickItem* surface = surfaceOf(text);
        if (!sceneRect(surface).contains(lines))
            outside << QStringLiteral("\"%1\" at %2 runs past %3 at %4")
                           .arg(shown, QDebug::toString(lines), QDebug::toString(surface),
                                QDebug::toString(sceneRect(surface)));
    }
    return outside;
}

QStringList textsOutsideGameFonts(QQuickItem* root)
{
    const QStringList families{FontFamilies::sans(), FontFamilies::monospace(), FontFamilies::serif()};
    QList<QQuickItem*> texts;
    collectShown(
        root,
        [](QQuickItem* item) {
            return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        },
        texts);
    QStringList outside;
    for (QQuickItem* text : texts) {
        const QString shown = text->property("text").toString();
        // QFont::family() is the family asked for, not the font the machine found for it, so the
        // result does not depend on the fonts installed.
        const QString family = text->property("font").value<QFont>().family();
        if (!shown.trimmed().isEmpty() && !families.contains(family))
            outside << QStringLiteral("\"%1\" in %2").arg(shown, family);
    }
    return outside;
}

int lightPixels(const QImage& picture, const QRect& area)
{
    int count = 0;
    // Keeps pixel() inside the picture; an area wholly outside it counts 0. QRect's bottom() and
    // right() are the last row and column, hence the <= in the loops.
    const QRect within = area.intersected(picture.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += qGray(picture.pixel(x, y)) > 180;
    // qGray weighs the channels: full yellow comes to 215 and counts, full blue comes to 39 and
    // does not.
    return count;
}

} // namespace quorvane::testing
