// SPDX-License-Identifier: GPL-3.0-or-later
// A press acts on what was on screen when it was made, in the game's real
// window under Xvfb, from a fresh home with the introductions and The Dot's
// tutorial seen. A player
// clicks where the first tile of chapter 1's board (The Dot) stands, through
// the X server itself, so that each press carries the server's time of its
// making and waits in the game's queue like a real one, however busy the
// game is: through every change of screen (Start, Back, "Save and leave",
// "Leave without saving", "Next level", "Back to levels", a chapter tab).
// Each frame the render thread draws before the new screen is in it first
// waits for a few such clicks, and one more is made from the interface
// thread at the moment the screen changes, before any frame shows the
// change, so that it is handed over after the change. No level may open by
// a press made before a frame showing its board (or its page) was drawn.
// Nor may a press made as the board's first frame is drawn, while the
// interface thread is busy until that frame's swap was stamped: it is handed
// over after the swap, and only its time tells.
// Screenshots of each screen reached go to <build>/screenshots/presses.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/GamePhase.h"
#include "support/OwnScreenRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"
#include "support/XTestPointer.h"
#include "ui/bridge/SessionAdapter.h"
#include "ui/game/GameScreenAdapter.h"
#include "ui/pictures/WindowPressGate.h"
#include "ui/pictures/XcbServerStamp.h"

#pragma push_macro("emit")
#undef emit
#include "game/session/SceneViewModel.h"
#pragma pop_macro("emit")

#include <QAbstractNativeEventFilter>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <QtQml/qqmlextensionplugin.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::sceneRect;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Counts the pointer presses the game has read from the X server.
class ServerPressesRead : public QAbstractNativeEventFilter {
public:
    ServerPressesRead() : stamp_(XcbServerStamp::forApplication())
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ServerPressesRead() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool works() const { return stamp_ != nullptr; }
    int count() const { return count_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" && stamp_->pressIn(message))
            ++count_;
        return false;
    }

private:
    std::unique_ptr<XcbServerStamp> stamp_;
    int count_ = 0;
};

// The player clicking at one place while a change of screen comes. From
// start() until a frame is synchronised that shows the change (asked of
// `shows` as each frame is synchronised, the interface thread waiting),
// the render thread draws each frame only once it has clicked there a few
// times; at the moment one of the properties it is told of changes, the
// interface thread clicks there once more, as long as no frame has shown
// the change. The place (in the window) is asked of `where` likewise; none
// while it is null.
class ClicksThroughChange : public QObject {
    Q_OBJECT

public:
    ClicksThroughChange(QQuickWindow& window, testing::XTestPointer& pointer)
        : window_(window)
        , pointer_(pointer)
    {
        connect(&window, &QQuickWindow::afterSynchronizing, this, [this] {
            const std::lock_guard lock(mutex_);
            if (!active_ || changeSynchronised_)
                return;
            changeSynchronised_ = shows_();
            place();
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, [this] {
            for (int click = 0; click < clicksPerFrame; ++click)
                clickUnlessShown();
        }, Qt::DirectConnection);
    }

    void start(std::function<QPoint()> where, std::function<bool()> shows)
    {
        const std::lock_guard lock(mutex_);
        where_ = std::move(where);
        shows_ = std::move(shows);
        changeSynchronised_ = false;
        clicks_ = 0;
        active_ = true;
        place();
    }
    void stop()
    {
        const std::lock_guard lock(mutex_);
        active_ = false;
        for (const QMetaObject::Connection& moment : std::as_const(moments_))
            disconnect(moment);
        moments_.clear();
    }
    bool changeShown() const
    {
        const std::lock_guard lock(mutex_);
        return changeSynchronised_;
    }
    int clicks() const { return clicks_; }

    // The interface thread clicks as the object's property changes.
    bool clickAtChangeOf(QObject* object, const char* property)
    {
        const QMetaObject* type = object->metaObject();
        const QMetaProperty changing = type->property(type->indexOfProperty(property));
        if (!changing.hasNotifySignal())
            return false;
        moments_.append(connect(object, changing.notifySignal(), this,
                                metaObject()->method(metaObject()->indexOfSlot("clickNow()"))));
        return true;
    }

    static constexpr int clicksPerFrame = 3;

private slots:
    void clickNow()
    {
        {
            const std::lock_guard lock(mutex_);
            if (active_ && !changeSynchronised_)
                place();
        }
        clickUnlessShown();
    }

private:
    // With the mutex held, the interface thread not changing the items.
    void place()
    {
        const QPoint at = where_();
        global_ = at.isNull() ? QPoint() : window_.mapToGlobal(at);
    }

    // Held while clicking, so that no frame takes the change in meanwhile:
    // a click made here was made before any frame showed the change.
    void clickUnlessShown()
    {
        const std::lock_guard lock(mutex_);
        if (!active_ || changeSynchronised_ || global_.isNull())
            return;
        pointer_.clickAt(global_);
        ++clicks_;
    }

    QQuickWindow& window_;
    testing::XTestPointer& pointer_;
    mutable std::mutex mutex_;
    bool active_ = false;
    bool changeSynchronised_ = false;
    std::function<QPoint()> where_;
    std::function<bool()> shows_;
    QPoint global_;
    std::atomic<int> clicks_ = 0;
    QList<QMetaObject::Connection> moments_;
};

// The player clicks at one place just before the first frame showing a
// change is swapped, while the interface thread is busy elsewhere: from
// before the click until the server has stamped that swap. The press then
// waits in the game's queue and is handed to the window with the stamp,
// after it, as on a loaded machine; only its time says it was made before
// the change showed.
class ClickHandedOverLate : public QObject {
    Q_OBJECT

public:
    ClickHandedOverLate(QQuickWindow& window, testing::XTestPointer& pointer)
        : window_(window)
        , pointer_(pointer)
    {
        // The gate's calls on each frame come before these: the swap is
        // stamped before the interface thread is let go.
        WindowPressGate::of(window);
        connect(&window, &QQuickWindow::afterSynchronizing, this, [this] {
            std::lock_guard lock(mutex_);
            if (!active_ || due_ || !shows_())
                return;
            due_ = true;
            global_ = window_.mapToGlobal(where_);
            QMetaObject::invokeMethod(this, &ClickHandedOverLate::busyUntilStamped, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, [this] { clickOnceBusy(); }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::frameSwapped, this, [this] {
            std::lock_guard lock(mutex_);
            if (clicked_ && !swapped_) {
                swapped_ = true;
                changed_.notify_all();
            }
        }, Qt::DirectConnection);
        // Should the interface thread go to draw the next frame first, it is
        // held there instead, before it would wait on this one.
        connect(&window, &QQuickWindow::afterAnimating, this, &ClickHandedOverLate::busyUntilStamped,
                Qt::DirectConnection);
    }

    void start(QPoint where, std::function<bool()> shows)
    {
        std::lock_guard lock(mutex_);
        where_ = where;
        shows_ = std::move(shows);
        active_ = true;
        due_ = busy_ = clicked_ = swapped_ = done_ = false;
    }
    void stop()
    {
        std::lock_guard lock(mutex_);
        active_ = false;
        changed_.notify_all();
    }
    // Whether the click was made, and the interface thread let go once its frame was stamped.
    bool done() const
    {
        std::lock_guard lock(mutex_);
        return done_;
    }
    bool failed() const
    {
        std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    std::chrono::milliseconds bound() const { return std::chrono::milliseconds(testing::waitMilliseconds()); }

    // Render thread, drawing the frame that shows the change.
    void clickOnceBusy()
    {
        std::unique_lock lock(mutex_);
        if (!active_ || !due_ || clicked_)
            return;
        if (!changed_.wait_for(lock, bound(), [this] { return busy_ || !active_; }) || !active_) {
            failed_ = true;
            return;
        }
        pointer_.clickAt(global_);
        clicked_ = true;
    }

    // Interface thread.
    void busyUntilStamped()
    {
        {
            std::unique_lock lock(mutex_);
            if (!active_ || !due_ || busy_)
                return;
            busy_ = true;
            changed_.notify_all();
            if (!changed_.wait_for(lock, bound(), [this] { return swapped_ || failed_ || !active_; }))
                failed_ = true;
        }
        // The server notifies the stamp before it answers this: both wait
        // in the game's queue when the interface thread goes back to it.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        std::lock_guard lock(mutex_);
        done_ = true;
    }

    QQuickWindow& window_;
    testing::XTestPointer& pointer_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool active_ = false;
    bool due_ = false;
    bool busy_ = false;
    bool clicked_ = false;
    bool swapped_ = false;
    bool done_ = false;
    bool failed_ = false;
    QPoint where_;
    QPoint global_;
    std::function<bool()> shows_;
};

class PressesOnShownScreen : public testing::GamePhase {
    Q_OBJECT

    std::unique_ptr<testing::XTestPointer> pointer;
    std::unique_ptr<ServerPressesRead> pressesRead;
    std::unique_ptr<ClicksThroughChange> clicks;
    std::unique_ptr<ClickHandedOverLate> lateClick;
    // Where The Dot's tile stands on chapter 1's board, in the window.
    QPoint dotTile;

    RootNavigationAdapter* navigation() const { return game->navigation(); }
    QQuickItem* contentView() const { return testing::findMade(game->root(), QStringLiteral("contentView")); }
    QString playing() const
    {
        return navigation()->screen() == Screen::Playing ? navigation()->playingLevel().levelID() : QString();
    }

    // Plays the action while the player clicks at The Dot's place, through
    // the change until a frame shows it (`shows`), and at the moment each of
    // the properties named changes. Then the level played must be `level`
    // (none: the board is shown).
    void clickThrough(const QString& way, const std::function<void()>& action, const std::function<bool()>& shows,
                      const QList<QPair<QObject*, const char*>>& moments, const QString& level = {},
                      const std::function<QPoint()>& where = {})
    {
        QStringList opened;
        const QMetaObject::Connection opening = connect(navigation(), &RootNavigationAdapter::stateChanged, this, [&] {
            if (!playing().isEmpty() && (opened.isEmpty() || opened.last() != playing()))
                opened << playing();
        });
        // Whichever way this ends, the player stops clicking and nothing is
        // noted any more.
        const auto done = qScopeGuard([&] {
            clicks->stop();
            disconnect(opening);
        });
        const int readBefore = pressesRead->count();
        clicks->start(where ? where : [this] { return dotTile; }, shows);
        for (const auto& [object, property] : moments)
            QVERIFY2(clicks->clickAtChangeOf(object, property), property);
        const QStringList expected = level.isEmpty() ? QStringList() : QStringList{level};
        const auto opensOnlyExpected = [&] {
            return QStringLiteral("%1: levels opened with %2 clicks made before the change showed: [%3], expected [%4]")
                .arg(way)
                .arg(clicks->clicks())
                .arg(opened.join(u", "), expected.join(u", "));
        };
        action();
        // A level opened by such a click may keep the change from ever showing.
        const bool shown = testing::waitFor(
            [&] { return clicks->changeShown() || std::any_of(opened.begin(), opened.end(), [&](const QString& each) {
                                                      return !expected.contains(each);
                                                  }); },
            "a frame showing the change");
        clicks->stop();
        QVERIFY2(shown, qPrintable(way));
        QVERIFY2(clicks->changeShown(), qPrintable(opensOnlyExpected()));
        // Every click made has been read and handed to the window.
        QVERIFY(testing::waitFor([&] { return pressesRead->count() - readBefore >= clicks->clicks(); },
                                 "the clicks made, read by the game"));
        qInfo() << way << ":" << clicks->clicks() << "clicks made before the change was shown";
        QVERIFY2(opened == expected, qPrintable(opensOnlyExpected()));
        QVERIFY2(clicks->clicks() > 0, qPrintable(way + QStringLiteral(": no click was made before the change showed")));
        QVERIFY(game->waitUntilSettled(level.isEmpty() ? "menuButton" : "header"));
        QVERIFY2(opened == expected, qPrintable(opensOnlyExpected()));
        game->screenshot(way);
    }

    // The board is in front: nothing held over it.
    std::function<bool()> showsBoard() const
    {
        const QPointer<QQuickItem> content = contentView();
        RootNavigationAdapter* const shown = navigation();
        return [content, shown] {
            return content && shown->screen() == Screen::LevelSelection && !content->property("holdsLeftScreen").toBool();
        };
    }
    QList<QPair<QObject*, const char*>> holdEnds() const { return {{contentView(), "holdsLeftScreen"}}; }

    // A click at The Dot's place, now that the board is shown, opens it:
    // presses made after the board came are taken.
    void openTheDot()
    {
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        pointer->clickAt(game->window()->mapToGlobal(dotTile));
        QUORVANE_TRY_COMPARE(playing(), QStringLiteral("ch1-l01"));
        settleInTheDot();
    }
    // The Dot open and settled (also when a check before failed as it opened).
    void settleInTheDot()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
        QVERIFY(game->waitUntilSettled("header"));
        leaveBoardOutOfSight();
    }
    // The board left behind goes out of sight, so that on the way back it
    // is drawn again, the level held in front meanwhile.
    void leaveBoardOutOfSight()
    {
        QVERIFY(game->screenLeftBehindIsGone(QStringLiteral("levelSelectionLoader")));
    }
    // Clicks the button that leads to the board; the screen left is held in
    // front, from the frame after the one that shows the press taken.
    void leaveByAndVerifyHeld(QQuickItem* button)
    {
        QSignalSpy holdChanges(contentView(), SIGNAL(holdsLeftScreenChanged()));
        game->click(button);
        QUORVANE_TRY_VERIFY2(contentView()->property("holdsLeftScreen").toBool() || !holdChanges.isEmpty(),
                             "the screen left was not held in front");
    }

    QQuickItem* backButton() const { return testing::findShown(game->find("header"), QStringLiteral("backButton")); }

    // Where each check begins, whatever the one before left: The Dot played,
    // or the board.
    void playTheDot()
    {
        if (playing().isEmpty())
            openTheDot();
        else
            settleInTheDot();
        QCOMPARE(playing(), QStringLiteral("ch1-l01"));
    }
    void toTheBoard()
    {
        if (!playing().isEmpty()) {
            settleInTheDot();
            game->click(backButton());
        }
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("menuButton"));
    }

    // The level won, its reward screen's buttons in.
    void win(const QString& levelID)
    {
        QVERIFY(solve(levelID));
        QQuickItem* overlay = nullptr;
        QUORVANE_TRY_VERIFY((overlay = game->find("completionOverlay"))
                            && testing::findShown(overlay, QStringLiteral("primaryButton"))
                            && testing::findShown(overlay, QStringLiteral("primaryButton"))->isEnabled());
        QVERIFY(game->waitUntilSettled("primaryButton"));
    }

    // The desktop asks for less motion, or says nothing, in the home's kdeglobals.
    bool lessMotion(bool wished)
    {
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                 .filePath(QStringLiteral("kdeglobals"));
        QFile globals(path);
        if (!globals.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || globals.write(wished ? "[KDE]\nAnimationDurationFactor=0\n" : "[KDE]\n") < 0)
            return false;
        globals.close();
        return testing::waitFor([&] { return contentView()->property("reduceMotion").toBool() == wished; },
                                "the desktop's wish for motion followed");
    }

private slots:
    void initTestCase()
    {
        QDir(screenshotFolder).removeRecursively();
        QVERIFY(QDir().mkpath(screenshotFolder));
        // The Dot's tutorial was read on an earlier visit: stray clicks that
        // open the level meet no overlay of its own.
        QVERIFY(testing::dataFolder().mkpath(QStringLiteral(".")));
        QVERIFY(testing::writeFile(testing::dataFolder().filePath(QStringLiteral("tutorial_progress.json")),
                                   R"(["ch1-l01"])"));
        pointer = testing::XTestPointer::open();
        QVERIFY2(pointer, "the X server has no test extension: no real clicks to make");
        pressesRead = std::make_unique<ServerPressesRead>();
        QVERIFY2(pressesRead->works(), "the game does not run on the X server");
        QVERIFY(start(screenshotFolder));
        clicks = std::make_unique<ClicksThroughChange>(*game->window(), *pointer);
        lateClick = std::make_unique<ClickHandedOverLate>(*game->window(), *pointer);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    // Start on the title, which stays in front until the board is drawn.
    // The Dot's place is known once the board is laid out behind it.
    void startFromTheTitle()
    {
        QVERIFY(game->waitUntilSettled("startButton"));
        QUORVANE_TRY_VERIFY(game->find("startButton")->isEnabled());
        const auto dotOnBoard = [this] {
            QQuickItem* board = testing::findMade(game->root(), QStringLiteral("levelBoard_1"));
            return board && board->width() > 0 ? testing::slotCentre(sceneRect(board), 0) : QPoint();
        };
        clickThrough(QStringLiteral("start"), [&] { leaveByAndVerifyHeld(game->find("startButton")); }, showsBoard(),
                     holdEnds(), {}, dotOnBoard);
        dotTile = dotOnBoard();
        if (QTest::currentTestFailed())
            return;
        openTheDot();
    }

    // A level left for the board: unchanged by Back, or with blocks not yet
    // saved by the answers to the question Back asks.
    void leavingALevel_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("back") << QString();
        QTest::newRow("leave without saving") << QStringLiteral("leaveWithoutSavingButton");
        QTest::newRow("save and leave") << QStringLiteral("saveAndLeaveButton");
    }
    void leavingALevel()
    {
        QFETCH(QString, answer);
        playTheDot();
        QQuickItem* back = backButton();
        QVERIFY(back);
        if (!answer.isEmpty()) {
            SceneViewModel& level = session();
            const auto unfinished = testing::firstLevelOneColourAway(level);
            QVERIFY(unfinished);
            level.applySavedWorkspace(*unfinished, false);
            QVERIFY(level.hasUnsavedChanges());
            game->click(back);
            QUORVANE_TRY_VERIFY(game->find(answer));
            QVERIFY(game->waitUntilSettled(answer));
        }
        leaveBoardOutOfSight();
        clickThrough(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'), [&] {
            leaveByAndVerifyHeld(answer.isEmpty() ? back : game->find(answer));
        }, showsBoard(), holdEnds());
        if (QTest::currentTestFailed())
            return;
        openTheDot();
    }

    // Back from The Dot, the interface thread busy as the board comes: a
    // click at The Dot's place, made as the board's first frame is being
    // drawn, is handed to the window only after the server stamped that
    // frame's swap. It was made before the board showed, and opens nothing.
    void aClickHandedOverAfterTheBoardShowed()
    {
        playTheDot();
        leaveBoardOutOfSight();
        QStringList opened;
        const QMetaObject::Connection opening = connect(navigation(), &RootNavigationAdapter::stateChanged, this, [&] {
            if (!playing().isEmpty())
                opened << playing();
        });
        const auto done = qScopeGuard([&] {
            lateClick->stop();
            disconnect(opening);
        });
        const int readBefore = pressesRead->count();
        lateClick->start(dotTile, showsBoard());
        leaveByAndVerifyHeld(backButton());
        QVERIFY(testing::waitFor([&] { return lateClick->done() || lateClick->failed(); },
                                 "a click made as the board's first frame was drawn"));
        QVERIFY2(!lateClick->failed(), "the interface thread was not held from the click to the stamp of the swap");
        QVERIFY(testing::waitFor([&] { return pressesRead->count() > readBefore; }, "the click, read by the game"));
        // A tile taken opens its level once a frame showing the press was
        // synchronised: the work has run by the next frame after that.
        QVERIFY(game->waitUntilShown());
        QSignalSpy drawn(game->window(), &QQuickWindow::frameSwapped);
        game->window()->update();
        QVERIFY(testing::waitForSignal(drawn, "a frame after the click"));
        QVERIFY(game->waitUntilSettled(opened.isEmpty() ? "menuButton" : "header"));
        QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("a click made before the board showed opened %1")
                                                   .arg(opened.join(u", "))));
        game->screenshot(QStringLiteral("handed-over-late"));
    }

    // From a won level's reward screen to the next level, its screen kept.
    void nextLevel()
    {
        playTheDot();
        win(QStringLiteral("ch1-l01"));
        QQuickItem* next = testing::findShown(game->find("completionOverlay"), QStringLiteral("primaryButton"));
        QCOMPARE(next->property("text").toString(), QStringLiteral("Next level"));
        RootNavigationAdapter* const shown = navigation();
        clickThrough(QStringLiteral("next-level"), [&] { game->click(next); },
                     [shown] { return shown->playingLevel().levelID() == QStringLiteral("ch1-l02"); },
                     {{navigation(), "playingLevel"}}, QStringLiteral("ch1-l02"));
    }

    // From a won level's reward screen back to the board.
    void backToLevels()
    {
        QCOMPARE(playing(), QStringLiteral("ch1-l02"));
        win(QStringLiteral("ch1-l02"));
        QQuickItem* back = testing::findShown(game->find("completionOverlay"), QStringLiteral("backButton"));
        QVERIFY(back);
        leaveBoardOutOfSight();
        clickThrough(QStringLiteral("back-to-levels"), [&] { leaveByAndVerifyHeld(back); }, showsBoard(), holdEnds());
    }

    // A chapter's tab: the page of the chapter comes once its board is
    // ready, sliding in, or at once where less motion is wished. Until a
    // frame shows it there, The Dot's place shows the chapter left, whose
    // board takes no click once another chapter is chosen.
    void chapterTab_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("lessMotion");
        QTest::newRow("university halls, less motion") << 2 << true;
        QTest::newRow("back to chapter 1, sliding") << 1 << false;
    }
    void chapterTab()
    {
        QFETCH(int, chapter);
        QFETCH(bool, lessMotion);
        toTheBoard();
        // Chapter 2's first level open, as the menu's unlock leaves it: a
        // stray click on its tile would open it.
        if (chapter == 2) {
            navigation()->unlockAllLevels();
            QVERIFY(game->waitUntilSettled("levelBoard_1"));
        }
        QVERIFY(this->lessMotion(lessMotion));
        QVERIFY(game->waitUntilSettled("menuButton"));
        const QString tab = QStringLiteral("chapterTab_%1").arg(chapter);
        QVERIFY(game->waitUntilSettled(tab));
        const QPointer<QQuickItem> pager = game->find("chapterPager");
        QVERIFY(pager);
        clickThrough(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','),
                     [&] { game->click(game->find(tab)); },
                     [pager, chapter] { return pager && pager->property("currentIndex").toInt() == chapter - 1; },
                     {{pager.data(), "contentX"}, {pager.data(), "currentIndex"}});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(game->waitUntilSettled(QStringLiteral("levelBoard_%1").arg(chapter)));
        if (chapter == 1)
            openTheDot();
    }
};

} // namespace
} // namespace quorvane

// ctest runs it on a fresh home and an X server of its own: its clicks move
// the server's one pointer.
static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnOwnScreen<quorvane::PressesOnShownScreen>(argc, argv);
}

#include "PressesOnShownScreenGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
