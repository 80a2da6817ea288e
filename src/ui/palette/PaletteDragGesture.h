// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The drag of one palette block, fed with pointer positions in window
// coordinates. A drag starts once the pointer has moved minimumDistance from
// where it went down; from then on every move is reported. A release ends it
// and counts as a drop only beyond dropDistance (strictly) from where the
// pointer went down, so a block let go near its palette place stays there.
//
// Per drag, in order: moved() for every move once started; on release
// dropped() when it is a drop; then always finished(). A press and release
// that never started a drag reports nothing. cancel() ends a started drag
// like a release that is no drop, so the owner's drag state never lingers.
class PaletteDragGesture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(QPointF dragStartLocation READ dragStartLocation NOTIFY isDraggingChanged)

public:
    static constexpr double minimumDistance = 10.0;
    static constexpr double dropDistance = 50.0;

    using QObject::QObject;

    bool isDragging() const noexcept { return isDragging_; }
    // Where the last drag started; kept until the next one starts.
    QPointF dragStartLocation() const noexcept { return dragStartLocation_; }

    Q_INVOKABLE void press(QPointF windowPoint);
    Q_INVOKABLE void move(QPointF windowPoint);
    Q_INVOKABLE void release(QPointF windowPoint);
    Q_INVOKABLE void cancel();

signals:
    void isDraggingChanged();
    void moved(QPointF windowPoint);
    void dropped(QPointF windowPoint);
    void finished();

private:
    void end(const QPointF* releasePoint);

    bool pressed_ = false;
    QPointF pressLocation_;
    bool isDragging_ = false;
    QPointF dragStartLocation_;
};

} // namespace quorvane
