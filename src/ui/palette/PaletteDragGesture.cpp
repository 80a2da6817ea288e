// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaletteDragGesture.h"

#include <QLineF>

namespace quorvane {

// Tracks one pointer from press to release. A press only records its point, and move turns it into
// a drag once the distance is reached. release and cancel share end, which tells them apart by a
// null release point.
void PaletteDragGesture::press(QPointF windowPoint)
{
    pressed_ = true;
    pressLocation_ = windowPoint;
}

void PaletteDragGesture::move(QPointF windowPoint)
{
    if (!pressed_)
        return;
    if (!isDragging_) {
        // A move from (0, 0) to (6, 8) is exactly 10 long, so it starts the drag and is itself
        // reported below.
        if (QLineF(pressLocation_, windowPoint).length() < minimumDistance)
            return;
        isDragging_ = true;
        dragStartLocation_ = pressLocation_;
        emit isDraggingChanged();
    }
    emit moved(windowPoint);
}

void PaletteDragGesture::release(QPointF windowPoint)
{
    end(&windowPoint);
}

void PaletteDragGesture::cancel()
{
    end(nullptr);
}

void PaletteDragGesture::end(const QPointF* releasePoint)
{
    pressed_ = false;
    if (!isDragging_)
        return;
    isDragging_ = false;
    emit isDraggingChanged();
    // Strict: a release 30 across and 40 down is exactly 50 away and is no drop.
    if (releasePoint && QLineF(dragStartLocation_, *releasePoint).length() > dropDistance)
        emit dropped(*releasePoint);
    emit finished();
}

} // namespace quorvane
