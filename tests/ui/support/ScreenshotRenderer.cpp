// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenshotRenderer.h"

#include "UiModule.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

namespace quorvane::testing {

namespace {

// Canvas items paint on the frame after they are shown and reach the screen
// one frame later; a few more frames leave room for that.
constexpr int framesBeforeGrab = 5;

} // namespace

QQuickItem* findItem(QQuickItem& within, const QString& objectName)
{
    // Along the item tree, not the object tree: items a Repeater or a Loader
    // creates are not object children of the items they are drawn in.
    for (QQuickItem* child : within.childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem* found = findItem(*child, objectName))
            return found;
    }
    return nullptr;
}

ScreenshotRenderer::ScreenshotRenderer()
{
    useUiModule(engine_);
}

ScreenshotRenderer::~ScreenshotRenderer()
{
    // A scene that keeps animating may be in the render thread's hands right
    // now, and items drawn by their own renderers must not go under it:
    // hiding the window waits for the frame in flight and draws no more.
    if (window_)
        window_->hide();
    delete root_;
}

bool ScreenshotRenderer::render(const QByteArray& qml, const QString& pngName)
{
    QQmlComponent component(&engine_);
    component.setData(qml, QUrl(QStringLiteral("qrc:/screenshots/%1.qml").arg(pngName)));
    QObject* created = component.create();
    root_ = qobject_cast<QQuickItem*>(created);
    if (!root_) {
        delete created;
        return fail(QStringLiteral("the scene could not be created: %1").arg(component.errorString()));
    }
    if (root_->width() <= 0 || root_->height() <= 0)
        return fail(QStringLiteral("the scene's root item has no size"));

    window_ = std::make_unique<QQuickWindow>();
    window_->setFlag(Qt::FramelessWindowHint);
    window_->resize(root_->size().toSize());
    root_->setParentItem(window_->contentItem());

    // Qt Quick draws only when something changes; ask for frames until enough have been shown.
    // The count lives in the renderer, not in this call: frameSwapped comes
    // from the render thread, so a frame queued before the grab may still be
    // delivered after this call has returned. Deleting the window drops any
    // still queued.
    framesShown_ = 0;
    QObject::connect(window_.get(), &QQuickWindow::frameSwapped, window_.get(), [this] {
        if (++framesShown_ < framesBeforeGrab)
            window_->update();
    });
    window_->show();
    if (!testing::waitForExposed(window_.get()))
        return fail(QStringLiteral("the window was never shown; is an X display running?"));
    if (window_->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return fail(QStringLiteral("the scene is not drawn with OpenGL, so shader effects would be missing"));
    if (!waitFor([&] { return framesShown_ >= framesBeforeGrab; }, "the scene's frames"))
        return fail(QStringLiteral("the window stopped drawing after %1 of %2 frames").arg(framesShown_).arg(framesBeforeGrab));

    image_ = window_->grabWindow();
    if (image_.isNull())
        return fail(QStringLiteral("the window could not be grabbed"));

    const QDir directory(QDir::current().filePath(QStringLiteral("screenshots")));
    if (!directory.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create %1").arg(directory.path()));
    pngPath_ = directory.filePath(pngName + QStringLiteral(".png"));
    if (!image_.save(pngPath_))
        return fail(QStringLiteral("cannot write %1").arg(pngPath_));
    return true;
}

QQuickItem* ScreenshotRenderer::item(const QString& objectName) const
{
    return root_ ? findItem(*root_, objectName) : nullptr;
}

QRect ScreenshotRenderer::itemRect(const QString& objectName) const
{
    const QQuickItem* item = this->item(objectName);
    if (!item)
        return {};
    const QRectF sceneRect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal scale = image_.devicePixelRatio();
    return QRectF(sceneRect.topLeft() * scale, sceneRect.size() * scale).toRect();
}

bool ScreenshotRenderer::fail(const QString& message)
{
    error_ = QStringLiteral("ScreenshotRenderer: ") + message;
    return false;
}

} // namespace quorvane::testing
