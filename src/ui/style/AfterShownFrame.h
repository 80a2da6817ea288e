// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJSValue>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Runs a press's work only once a frame showing that the press was taken
// (the control's pressed look, a question gone, the waiting sign) has been
// handed to the render thread. The work often holds the interface thread
// for long (a screen and its 3D views made, a level read): run at once, it
// would come before any frame could show the press, and the player would see
// nothing happen for as long. With Qt's threaded render loop the render
// thread draws that frame, and keeps turning the animators it holds, while
// the work runs.
// From run() until the frame showing the press is on screen, the window takes
// no press: the screen the press was made on is on its way out.
// Work is run in the order given, never inside run(). A window that is not
// on screen draws no frame, so the work waits for none there; nor longer
// than maxWaitMilliseconds for one that is slow to come.
class AfterShownFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // An item of the window whose frame shows the press.
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    // Whether some work waits for its frame.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)

public:
    static constexpr int maxWaitMilliseconds = 5000;

    explicit AfterShownFrame(QObject* parent = nullptr);

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    bool waiting() const { return !works_.isEmpty(); }

    // The work, a function without arguments, runs after the next frame
    // synchronised from now.
    Q_INVOKABLE void run(const QJSValue& work);

signals:
    void itemChanged();
    void waitingChanged();

private:
    void runWaiting();

    QPointer<QQuickItem> item_;
    QList<QJSValue> works_;
    QMetaObject::Connection frame_;
    QTimer bound_;
};

} // namespace quorvane
