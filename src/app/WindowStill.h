// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A still picture of its window as last drawn, to stand in front of a change
// that must not be seen: a screen's 3D views going away before the next
// screen is built, so that their drawing buffers and the next screen's are
// never held at once. take() draws the window once more, as it stands, and
// keeps its pixels as one texture until clear(). The item should cover the
// window.
class WindowStill : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool taken READ taken NOTIFY takenChanged)

public:
    explicit WindowStill(QQuickItem* parent = nullptr);

    bool taken() const { return taken_; }

    // False, and nothing taken, while the window is not shown.
    Q_INVOKABLE bool take();
    Q_INVOKABLE void clear();

signals:
    void takenChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    bool taken_ = false;
    // Held only until the next frame makes it a texture.
    QImage pending_;
};

} // namespace quorvane
