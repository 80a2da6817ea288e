// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationWindowLoader.h"

#include "support/ProcessEndingMain.h"
#include "support/WaitBound.h"
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Opens the application's main window on a real X display and checks its title, its OpenGL
// rendering and one grabbed frame, then that closing hides it. The frame is also saved as
// main-window.png in the working directory. The application object and the graphics set-up come
// before the test object runs, as the window depends on both.
Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void opensTitledDarkWindowRenderedWithOpenGL()
    {
        QQmlApplicationEngine engine;
        ApplicationWindowLoader loader;
        QQuickWindow* window = loader.load(engine);
        QVERIFY(window);
        QVERIFY(testing::waitForExposed(window));
        QCOMPARE(window->title(), QStringLiteral("Quorvane"));

        // The software fallback draws no 3D and no shader effects, silently.
        QCOMPARE(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);

        const QImage frame = window->grabWindow();
        // The grab is in device pixels: a 1000 by 600 window at a ratio of 2 gives a 2000 by 1200
        // image.
        QCOMPARE(frame.size(), window->size() * window->devicePixelRatio());
        const QString pngPath = QDir::current().filePath(QStringLiteral("main-window.png"));
        QVERIFY(frame.save(pngPath));

        const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        QCOMPARE(centre, window->color());
        QVERIFY(centre.lightnessF() < 0.15);

        window->close();
        QVERIFY(!window->isVisible());
    }
};

} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Qt Quick takes a choice of graphics API only before its first window is made.
    quorvane::ApplicationWindowLoader::prepareGraphics();
    quorvane::MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
