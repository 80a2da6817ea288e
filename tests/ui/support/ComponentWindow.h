// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQuickItem;

namespace quorvane::testing {

// One component of the Quorvane.UI module alone in a window, made with the
// given initial properties, for tests that tap its controls. 2D only: it
// runs on the offscreen platform.
class ComponentWindow {
public:
    ComponentWindow(const QUrl& component, const QVariantMap& inputs, QSize size);
    ~ComponentWindow();

    // Null, after printing why, when the component could not be made.
    QQuickItem* root() const { return root_.get(); }
    // The item with that objectName inside the component, or null.
    QQuickItem* control(const QString& objectName) const;
    // Waits until the window is shown.
    bool exposed();
    // Clicks the centre of the named item; false when there is none.
    bool click(const QString& objectName);

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

} // namespace quorvane::testing
