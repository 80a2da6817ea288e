// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvane"));
    quorvane::ApplicationWindowLoader::prepareSurfaceFormat();

    QQmlApplicationEngine engine;
    if (!quorvane::ApplicationWindowLoader::load(engine))
        return EXIT_FAILURE;
    return QGuiApplication::exec();
}
