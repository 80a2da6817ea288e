// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"
#include "QuorvaneAppBootstrap.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorvane"));
    // Closing the last window ends the game.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    quorvane::ApplicationWindowLoader::prepareSurfaceFormat();

    const auto bootstrap = quorvane::QuorvaneAppBootstrap::create(
        quorvane::QuorvaneAppBootstrap::processEnvironment(),
        quorvane::QuorvaneAppBootstrap::compiledInformationDictionary());

    QQmlApplicationEngine engine;
    quorvane::ApplicationWindowLoader loader(bootstrap.get());
    if (!loader.load(engine))
        return EXIT_FAILURE;
    return QGuiApplication::exec();
}
