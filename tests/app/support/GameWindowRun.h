// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ApplicationWindowLoader.h"
#include "GameLaunch.h"
#include "QuorvaneAppBootstrap.h"
#include "RootNavigationAdapter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace quorvane::testing {

// One run of the game in this process: the program's own start-up path and
// its real window, with a player's mouse. Screenshots go to the given folder.
class GameWindowRun {
public:
    explicit GameWindowRun(QString screenshotFolder);

    // Null when the window could not be made. The notice that another copy
    // runs when it holds the data folder, and then there is no navigation;
    // the notice that the folder is not locked until the player plays on.
    QQuickWindow* window() const { return launch_.window(); }
    const GameLaunch& launch() const { return launch_; }
    RootNavigationAdapter* navigation() const { return launch_.navigation(); }
    MusicPlayer& music() const { return launch_.bootstrap()->musicPlayer(); }
    QQuickItem* root() const { return window()->contentItem(); }
    // The first shown item of that name, or null.
    QQuickItem* find(const QString& name) const;
    QQuickItem* find(const char* name) const { return find(QString::fromLatin1(name)); }

    // Waits until a frame shows the window's latest change of screen: the
    // game drops a press made before, as it would a player's. False when
    // none comes.
    bool waitUntilShown();
    // Click and drag wait so first.
    void clickAt(QPoint point);
    void click(const QQuickItem* item);
    // Clicks the middle of a shown item once it has faded in and stopped
    // moving; false when it did not.
    bool click(const char* name);
    // Presses at from, moves there in that many even steps and releases;
    // with the left button and no key held unless told otherwise.
    void drag(QPoint from, QPoint to, int steps, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = {});
    // One notch of the mouse wheel at a point; a positive delta scrolls back.
    // The window system stamps events with the time in ms: notches with the
    // same stamp came in the same instant.
    void wheel(QPointF at, QPoint angleDelta, ulong timestamp = 0);

    // From the title screen, once it is ready, or from level selection, to
    // the level's screen with its panels in, every level opened first by the
    // game's own action; false when a stage does not come.
    bool openLevel(const char* levelID, int chapter);

    // Clicks the level's slot on its chapter's board (index 0 at the top
    // left) until the level opens, as a player clicks again when the first
    // click, landing before the board's first picture, picks nothing. False
    // when it never opens.
    bool openLevelFromBoard(int chapter, int index);
    // A chapter's level board in the window's picture, in device pixels;
    // empty when it is not shown. A slot's centre on it and the square
    // around that centre, `fraction` of a slot cube on a side (slot 0 at the
    // top left).
    QRectF boardPixels(int chapter) const;
    QPoint slotCentre(int chapter, int index) const;
    QRect slotSquare(int chapter, int index, double fraction) const;

    // Skips the start-up video as a player does, and waits for the mission
    // brief. The video lasts four seconds: on a loaded machine it may end, or
    // fail to play, before the click, and the brief then comes by itself.
    bool skipStartupVideo();
    // Clicks the open tutorial's Next (Start on its last page) and waits for
    // the next page or the tutorial's end; false when neither comes.
    bool turnTutorialPage();

    // A screen left ("levelSelectionLoader", "gameShellLoader") is let go
    // once the window has drawn a frame without it, or hidden when it is kept
    // for later; on a screen where nothing moves no frame would come. Asks
    // for frames until it is gone or hidden, so that the screen met next is
    // shown afresh; false when it stays.
    bool screenLeftBehindIsGone(const QString& loaderName);

    // Waits until the item has faded in fully and stopped moving, so that a
    // picture shows the stage, not a transition into it.
    bool waitUntilSettled(const QString& name);
    bool waitUntilSettled(const char* name) { return waitUntilSettled(QString::fromLatin1(name)); }

    // Waits for frames so that what changed is drawn, then keeps the picture
    // as <folder>/<name>.png and returns it; a failure to draw or save fails
    // the running test.
    QImage screenshot(const QString& name);
    // The window as drawn once what changed is drawn, kept nowhere.
    QImage picture();

    // The game's own names (its preferences file and data folder) and
    // surface format, before the first run in this process.
    static void prepareApplication();
    // Straight to the title screen: the start-up video and the mission brief
    // count as seen, as for a returning player.
    static void skipIntroductions();
    // Starts this test binary again with the arguments, as a new process on
    // the home's data, configuration and cache folders, its output forwarded
    // unless another channel mode is asked for. A launcher (a program and its
    // arguments, such as an X server of another size) runs it when given.
    static void startOnHome(QProcess& process, const QTemporaryDir& home, const QStringList& arguments,
                            QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels,
                            const QStringList& launcher = {});
    // Starts this test binary so, through the launcher when given, and waits
    // for its end: its exit code, or -1 when it did not start, crashed or did
    // not end within the time.
    static int runOnHome(const QTemporaryDir& home, const QStringList& arguments, const QStringList& launcher = {});

    // The main() of a window test as a returning player: a fresh home for the
    // game's settings and progress, the introductions counted as seen.
    template<class Test>
    static int execAsReturningPlayer(int argc, char* argv[])
    {
        QTemporaryDir home;
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
        QGuiApplication app(argc, argv);
        prepareApplication();
        skipIntroductions();
        Test test;
        return QTest::qExec(&test, argc, argv);
    }

    // Runs the checks of a test object that has the game's window(), then
    // closes the window as a player would: the game's event loop must end by
    // itself. The failures plus the loop's status.
    template<class Test>
    static int execThenClose(Test& test, char* program)
    {
        char* arguments[] = {program};
        const int failures = QTest::qExec(&test, 1, arguments);
        QWindow* window = test.window();
        if (!window)
            return failures + 1;
        QTimer::singleShot(0, window, &QWindow::close);
        return failures + QGuiApplication::exec();
    }

private:
    QString screenshotFolder_;
    GameLaunch launch_;
    QQmlApplicationEngine engine_;
};

} // namespace quorvane::testing
