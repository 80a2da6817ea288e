// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The window as it is drawn at one moment, kept as a still picture: what a
// screen looked like as the player left it, shown in front while the next
// screen is drawn beneath, when the screen itself has already changed (a
// level's canvas is emptied as it is left).
class HeldScreenPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged FINAL)

public:
    explicit HeldScreenPicture(QQuickItem* parent = nullptr);

    bool hasPicture() const { return !picture_.isNull(); }

    // Draws the window's items as they are now, at once, and keeps that.
    Q_INVOKABLE void take();
    Q_INVOKABLE void drop();

signals:
    void pictureChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QImage picture_;
    bool pictureIsNew_ = false;
};

} // namespace quorvane
