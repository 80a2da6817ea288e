// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QUrl>
#include <QtQuick3D/qquick3d.h>

namespace quorvane {

void ApplicationWindowLoader::prepareSurfaceFormat()
{
    QSurfaceFormat::setDefaultFormat(QQuick3D::idealSurfaceFormat());
}

QQuickWindow* ApplicationWindowLoader::load(QQmlApplicationEngine& engine)
{
    // The QML modules are compiled into the binary; their qmldir files live
    // under the resource root.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Quorvane/App/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

} // namespace quorvane
