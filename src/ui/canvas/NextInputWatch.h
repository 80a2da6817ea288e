// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Once armed, emits reached() once: just before the window is handed its
// next input event (a press, a move, a key ...), or on the event loop's
// next turn, whichever comes first. For a state that may outlast the event
// being delivered now but must be over before the next one is looked at.
// Arming again while armed changes nothing; without a window only the
// next turn counts.
class NextInputWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged FINAL)

public:
    explicit NextInputWatch(QObject* parent = nullptr);

    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);

    Q_INVOKABLE void arm();

signals:
    void windowChanged();
    void reached();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reach();

    QPointer<QWindow> window_;
    bool armed_ = false;
};

} // namespace quorvane
