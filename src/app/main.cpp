// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"
#include "GameLaunch.h"
#include "QuorvaneAppBootstrap.h"
#include "ui/feedback/ProcessEnd.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

// Runs the game from start to exit status: the folders are settled from the environment, then the
// application object, the graphics setup and the launch follow in that order. The launch loads the
// QML into the engine, and the event loop runs until the game quits.
Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace {

int runGame(int argc, char* argv[])
{
    const auto environment = quorvane::QuorvaneAppBootstrap::processEnvironment();
    quorvane::GameLaunch::settleFolders(environment);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorvane"));
    // Closing the last window ends the game.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    quorvane::ApplicationWindowLoader::prepareGraphics();

    // The environment is read again here, so the launch gets it as it stands after the folders
    // were settled.
    quorvane::GameLaunch launch(quorvane::QuorvaneAppBootstrap::processEnvironment(),
                                quorvane::QuorvaneAppBootstrap::compiledInformationDictionary());

    // Declared after launch, so it is destroyed first, and its QML objects go while launch still
    // exists.
    QQmlApplicationEngine engine;
    if (!launch.load(engine))
        return EXIT_FAILURE;
    const int status = QGuiApplication::exec();
    // A copy that only said another one runs did not run the game.
    return launch.anotherCopyRuns() ? EXIT_FAILURE : status;
}

} // namespace

int main(int argc, char* argv[])
{
    // runGame has returned by now, so its engine, launch and application are already destroyed
    // when the process ends.
    quorvane::endProcess(runGame(argc, argv));
}
