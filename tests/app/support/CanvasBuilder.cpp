// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasBuilder.h"

#include "ShownItems.h"
#include "support/WaitBound.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace quorvane::testing {

// Drags palette blocks on the game window and judges the outcome by the workspace's counts.
// dropIntoFirstSocket takes its target from emptySockets and leaves the drag to dropFromPalette,
// which waits for the block count to grow before the connection is checked.
QList<QQuickItem*> CanvasBuilder::emptySockets() const
{
    QList<QQuickItem*> sockets;
    collectShown(game_.find("canvasPanel"), QStringLiteral("emptySlot"), sockets);
    std::sort(sockets.begin(), sockets.end(), [](const QQuickItem* a, const QQuickItem* b) {
        const QPoint pa = centreOf(a), pb = centreOf(b);
        // Centres up to 30 apart in height count as one row: (50,120) goes before (200,100), but
        // (50,140) goes after it.
        return std::abs(pa.y() - pb.y()) > 30 ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return sockets;
}

std::size_t CanvasBuilder::blockCount() const
{
    return game_.navigation()->gameScreen()->session()->session().controller().workspace().get().blocks.size();
}

std::size_t CanvasBuilder::rootCount() const
{
    return game_.navigation()->gameScreen()->session()->session().controller().workspace().get().rootBlocks().size();
}

bool CanvasBuilder::dropFromPalette(const QString& name, QPoint target)
{
    QQuickItem* source = game_.find(QStringLiteral("palette_block_") + name);
    if (!source)
        return false;
    const std::size_t before = blockCount();
    game_.drag(centreOf(source), target, 12);
    return waitFor([&] { return blockCount() == before + 1; }, "the block dropped from the palette on the canvas");
}

bool CanvasBuilder::dropIntoFirstSocket(const QString& name)
{
    const QList<QQuickItem*> sockets = emptySockets();
    if (sockets.isEmpty())
        return false;
    // Blocks less roots are the connected ones. From 3 blocks and 1 root, a drop into a socket
    // gives 4 and 1, so 2 becomes 3; a loose drop gives 4 and 2, still 2.
    const int connectedBefore = int(blockCount() - rootCount());
    if (!dropFromPalette(name, centreOf(sockets.first())))
        return false;
    return int(blockCount() - rootCount()) == connectedBefore + 1;
}

} // namespace quorvane::testing
