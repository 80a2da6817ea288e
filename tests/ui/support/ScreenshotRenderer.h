// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QRect>
#include <QString>

#include <memory>

class QQuickItem;
class QQuickWindow;

namespace quorvane::testing {

// The first item named objectName among the items drawn inside `within`,
// depth first; null when there is none.
QQuickItem* findItem(QQuickItem& within, const QString& objectName);

// Renders a QML scene in a real window and keeps the picture, for the
// screenshot checks of the interface tests. Run it under the X server the
// test command starts (Xvfb, Mesa's software OpenGL): the offscreen platform
// would silently fall back to drawing without shaders.
//
//     ScreenshotRenderer renderer;
//     QVERIFY2(renderer.render(qml, "glass-styles"), qPrintable(renderer.error()));
//     renderer.image().pixelColor(renderer.itemRect("accentButton").center().toPoint());
class ScreenshotRenderer {
public:
    ScreenshotRenderer();
    ~ScreenshotRenderer();

    // Shows `qml`, a document whose root is an Item of fixed size that may
    // import Quorvane.UI, draws it a few times, grabs the window and saves
    // the picture as screenshots/<pngName>.png under the working directory.
    // False, with error() saying why, when any step fails.
    bool render(const QByteArray& qml, const QString& pngName);

    const QImage& image() const { return image_; }
    const QString& pngPath() const { return pngPath_; }
    const QString& error() const { return error_; }
    QQmlEngine& engine() { return engine_; }

    // The rectangle in image pixels of the item with that objectName, or an
    // empty one when there is no such item.
    QRect itemRect(const QString& objectName) const;
    // The item with that objectName, or null.
    QQuickItem* item(const QString& objectName) const;
    // The window the scene stays shown in, for tests that go on to tap it.
    QQuickWindow* window() const { return window_.get(); }

private:
    bool fail(const QString& message);

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    QImage image_;
    int framesShown_ = 0;
    QString pngPath_;
    QString error_;
};

} // namespace quorvane::testing
