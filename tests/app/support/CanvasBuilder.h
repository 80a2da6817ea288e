// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameWindowRun.h"

#include <QList>
#include <QPoint>
#include <QQuickItem>
#include <QString>

#include <cstddef>

namespace quorvane::testing {

// A player's hand on the level screen's canvas: blocks dragged from the
// palette onto the canvas or into its empty sockets, and what the workspace
// then holds.
class CanvasBuilder {
public:
    explicit CanvasBuilder(GameWindowRun& game) : game_(game) {}

    // The empty sockets on the canvas, left to right (rows first).
    QList<QQuickItem*> emptySockets() const;
    std::size_t blockCount() const;
    std::size_t rootCount() const;

    // Drags the palette's block of that name to a point of the window;
    // true once the workspace holds one block more.
    bool dropFromPalette(const QString& name, QPoint target);
    // Drags the palette's block into the leftmost empty socket; true once it
    // is connected there.
    bool dropIntoFirstSocket(const QString& name);

private:
    GameWindowRun& game_;
};

} // namespace quorvane::testing
