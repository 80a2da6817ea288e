// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace quorvane::testing {

// Whether a player sees the item: it and every ancestor visible and not
// faded out.
bool isShown(const QQuickItem* item);

// Every shown item under root that passes the test, depth first; a hidden
// item hides all below it.
template <class Test>
void collectShown(QQuickItem* root, Test test, QList<QQuickItem*>& found)
{
    if (!root)
        return;
    for (QQuickItem* child : root->childItems()) {
        if (!isShown(child))
            continue;
        if (test(child))
            found.append(child);
        collectShown(child, test, found);
    }
}

// Every shown item of that name under root, depth first.
void collectShown(QQuickItem* root, const QString& name, QList<QQuickItem*>& found);

// The first shown item of that name under root, depth first, or null.
QQuickItem* findShown(QQuickItem* root, const QString& name);

// The first item of that name under root along the item tree, shown or not
// (an item still to come in, or hidden meanwhile); null when none is made.
QQuickItem* findMade(QQuickItem* root, const QString& name);

// The drawn view of a block under root, nested or not: the shown item with
// that blockId that takes taps on its value; null when there is none.
QQuickItem* blockViewOf(QQuickItem* root, const QString& blockID);

// The shown value labels under root that read as a number: the values of
// the Number blocks, where a tap opens the value picker.
QList<QQuickItem*> numberValueLabels(QQuickItem* root);

// The item's opacity as drawn: its own times every ancestor's, 0 when any is hidden.
double effectiveOpacity(const QQuickItem* item);

QRectF sceneRect(const QQuickItem* item);

// Where a player takes hold of the item, in window coordinates.
QPoint centreOf(const QQuickItem* item);

// Where a text item's laid-out lines are drawn, in window coordinates.
QRectF drawnText(const QQuickItem* text);

// The shown texts under the item that are cut: past the window's edge or
// past an ancestor that clips (a list that scrolls its texts out of view
// excepted), or elided; each described with where it lies and why.
QStringList cutTexts(QQuickItem* root, const QRectF& window);

// The surface a caption of a button is drawn on: the nearest filled
// rectangle between it and the button (a badge's own capsule), else the
// button, whose glass is its whole area; null for a text on no button.
QQuickItem* surfaceOf(const QQuickItem* text);

// The shown captions under the item whose laid-out lines run past the
// surface they are drawn on, each described with both places: ink outside it
// stands on nothing.
QStringList captionsOutsideTheirControls(QQuickItem* root);

// The shown texts under the item drawn in none of the game's font families,
// each described with its family: a generic family such as "monospace" draws
// in whatever font the machine maps it to.
QStringList textsOutsideGameFonts(QQuickItem* root);

// How many pixels of the area are light (grey above 180): drawn text on the
// game's dark panels.
int lightPixels(const QImage& picture, const QRect& area);

} // namespace quorvane::testing
