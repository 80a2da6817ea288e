// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComponentWindow.h"

#include "ScreenshotRenderer.h"
#include "UiModule.h"
#include "support/WaitBound.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace quorvane::testing {

// Hosts a single QML component in a window and clicks its items by objectName. The module is set
// up on the engine before the component is made, as creation resolves its imports. If creation
// fails, root_ stays null and the window is not shown; control then returns null and click false.
ComponentWindow::ComponentWindow(const QUrl& component, const QVariantMap& inputs, QSize size)
{
    useUiModule(engine_);
    QQmlComponent maker(&engine_, component);
    root_.reset(qobject_cast<QQuickItem*>(maker.createWithInitialProperties(inputs)));
    if (!root_) {
        qWarning().noquote() << "ComponentWindow:" << maker.errorString();
        return;
    }
    root_->setParentItem(window_.contentItem());
    root_->setSize(size);
    window_.resize(size);
    window_.show();
}

ComponentWindow::~ComponentWindow()
{
    // setParentItem gives no ownership, so root_ alone deletes the item, here while its window and
    // engine still exist.
    root_.reset();
}

QQuickItem* ComponentWindow::control(const QString& objectName) const
{
    return root_ ? findItem(*root_, objectName) : nullptr;
}

bool ComponentWindow::exposed()
{
    return testing::waitForExposed(&window_);
}

bool ComponentWindow::click(const QString& objectName)
{
    QQuickItem* item = control(objectName);
    if (!item)
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window_, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

} // namespace quorvane::testing
