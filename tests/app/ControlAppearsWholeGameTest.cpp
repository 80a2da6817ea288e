// SPDX-License-Identifier: GPL-3.0-or-later
// A control appears whole: no frame the game's real window draws shows a
// button's caption without its glass, a palette block without its sockets
// or a switch's label without the switch. Watched with the desktop's wish
// for less motion, where every control stands at once: the title's Start
// button from the window's first frame, the header buttons, the palette's
// blocks with sockets and the axis gizmo's switch of a level's screen, and
// the mission brief's Begin button.
//
// Each frame the window draws while a watched button is shown is read back
// as drawn and the button's area kept. Once the button has settled, it is
// drawn twice more, once without its caption and once without its glass: the
// pixels that differ from the settled picture are where the caption's ink and
// the glass lie. A frame shows the caption when most of the ink's pixels are nearer the
// settled picture than the picture without the caption, and so the glass.
//
// The binary starts itself with --phase title|brief, each on a fresh home.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The pixels of a part of the button: where the settled picture differs from
// the picture without that part.
struct Part {
    QList<QPoint> pixels;
    QImage without;

    Part(const QImage& settled, QImage withoutPart, int threshold)
        : without(std::move(withoutPart))
    {
        for (int y = 0; y < settled.height(); ++y)
            for (int x = 0; x < settled.width(); ++x)
                if (distance(settled.pixel(x, y), without.pixel(x, y)) > threshold)
                    pixels.append(QPoint(x, y));
    }

    // Most of the part's pixels nearer the settled picture than the picture without it.
    bool shownIn(const QImage& frame, const QImage& settled) const
    {
        qsizetype nearer = 0;
        for (const QPoint& p : pixels)
            nearer += distance(frame.pixel(p), settled.pixel(p)) < distance(frame.pixel(p), without.pixel(p));
        return 2 * nearer > pixels.size();
    }
};

// The watched buttons' areas in every frame drawn while they are shown, read
// back from the window's own frame as it is drawn: a picture grabbed later
// would draw the window anew, with whatever became ready since.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QQuickWindow* window)
        : window_(window)
    {
        // While the scene is synchronised the interface thread waits, so
        // the items may be read from the rendering one.
        connect(window, &QQuickWindow::afterSynchronizing, this, &FrameWatch::findShown, Qt::DirectConnection);
        connect(window, &QQuickWindow::afterRenderPassRecording, this, &FrameWatch::readBack, Qt::DirectConnection);
    }

    void watch(const QString& name)
    {
        const QMutexLocker lock(&mutex_);
        frames_.insert(name, {});
    }

    // The button's frames so far, each as drawn at its settled place; the
    // button is no longer watched.
    QList<QImage> take(const QString& name, const QRect& place)
    {
        const QMutexLocker lock(&mutex_);
        QList<QImage> kept;
        for (const Frame& frame : frames_.take(name))
            if (frame.place == place)
                kept.append(frame.picture);
        return kept;
    }

private:
    struct Frame {
        QRect place;
        QImage picture;
    };

    void findShown()
    {
        const QMutexLocker lock(&mutex_);
        shown_.clear();
        for (auto watched = frames_.cbegin(); watched != frames_.cend(); ++watched)
            if (const QQuickItem* button = testing::findShown(window_->contentItem(), watched.key()))
                shown_.append({watched.key(), testing::sceneRect(button).toAlignedRect()});
    }

    void readBack()
    {
        const QMutexLocker lock(&mutex_);
        if (shown_.isEmpty())
            return;
        QOpenGLContext* context = QOpenGLContext::currentContext();
        if (!context)
            return;
        // What was recorded of the frame is drawn now, into the window's
        // buffer that is bound, and read back from it.
        window_->beginExternalCommands();
        const QSize size = window_->size() * window_->devicePixelRatio();
        QImage picture(size, QImage::Format_RGBA8888);
        context->functions()->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                                           picture.bits());
        window_->endExternalCommands();
        // OpenGL counts rows from the bottom.
        picture = picture.mirrored().convertToFormat(QImage::Format_RGB32);
        for (const auto& [name, place] : shown_)
            if (const auto watched = frames_.find(name); watched != frames_.end())
                watched->append({place, picture.copy(place)});
        shown_.clear();
    }

    QQuickWindow* window_;
    QMutex mutex_;
    QHash<QString, QList<Frame>> frames_;
    QList<std::pair<QString, QRect>> shown_;
};

// One run of the game with less motion, its frames watched from the first.
class Phase : public testing::GamePhase {
    Q_OBJECT

protected:
    std::unique_ptr<FrameWatch> frames;

    // Once the window has drawn what changed.
    void waitForFrames()
    {
        QSignalSpy drawn(game->window(), &QQuickWindow::frameSwapped);
        for (int i = 0; i < 2; ++i) {
            game->window()->update();
            (void)testing::waitForSignal(drawn, "a frame asked for by update()");
        }
    }

    QImage picture()
    {
        waitForFrames();
        return game->window()->grabWindow();
    }

    // Fails when a frame showed the settled button's caption without its glass.
    void checkAppearedWhole(const char* name)
    {
        QVERIFY(game->waitUntilSettled(name));
        QQuickItem* button = game->find(name);
        QQuickItem* caption = button->property("contentItem").value<QQuickItem*>();
        QQuickItem* glass = button->property("background").value<QQuickItem*>();
        QVERIFY(caption && glass);
        checkAppearedWhole(name, {caption}, {glass}, "its caption", "its glass");
    }

    // The control's place drawn with those parts faded out. Faded rather
    // than hidden: a row of a block's face closes up over a hidden socket,
    // and the picture would move under it.
    QImage pictureWithout(const QList<QQuickItem*>& parts, const QRect& place)
    {
        QList<qreal> opacities;
        for (QQuickItem* part : parts) {
            opacities.append(part->opacity());
            part->setOpacity(0);
        }
        const QImage without = picture().copy(place);
        for (qsizetype i = 0; i < parts.size(); ++i)
            parts[i]->setOpacity(opacities[i]);
        return without;
    }

    // Fails when a frame showed the settled control's `shown` parts without
    // its `missing` ones. Each part is found in the settled picture as the
    // pixels that change when it is faded out.
    void checkAppearedWhole(const char* name, const QList<QQuickItem*>& shown, const QList<QQuickItem*>& missing,
                            const char* shownWhat, const char* missingWhat)
    {
        QVERIFY(game->waitUntilSettled(name));
        // Settled may be seen before the frame that shows it is drawn.
        waitForFrames();
        const QRect place = testing::sceneRect(game->find(name)).toAlignedRect();
        QVERIFY(!shown.isEmpty() && !missing.isEmpty());
        // Taken before the control is drawn in part below.
        const QList<QImage> seen = frames->take(QLatin1String(name), place);

        const QImage settled = picture().copy(place);
        settled.save(screenshotFolder + u'/' + QLatin1String(name) + QStringLiteral("-settled.png"));
        const Part ink(settled, pictureWithout(shown, place), 40);
        const Part surface(settled, pictureWithout(missing, place), 12);
        QVERIFY2(ink.pixels.size() > 20 && surface.pixels.size() > 20,
                 qPrintable(QStringLiteral("%1: %2 or %3 not found in the picture")
                                .arg(QLatin1String(name), QLatin1String(shownWhat), QLatin1String(missingWhat))));

        QVERIFY2(!seen.isEmpty(), "no frame was seen with the control in its place");
        for (qsizetype i = 0; i < seen.size(); ++i) {
            if (!ink.shownIn(seen[i], settled) || surface.shownIn(seen[i], settled))
                continue;
            const QString file = screenshotFolder + u'/' + QLatin1String(name) + QStringLiteral("-not-whole.png");
            seen[i].save(file);
            QFAIL(qPrintable(QStringLiteral("frame %1 of %2 shows %3 of %4 without %5: %6")
                                 .arg(i + 1)
                                 .arg(seen.size())
                                 .arg(QLatin1String(shownWhat), QLatin1String(name), QLatin1String(missingWhat), file)));
        }
    }

    void start(std::initializer_list<const char*> watched)
    {
        QDir().mkpath(screenshotFolder);
        game = std::make_unique<testing::GameWindowRun>(screenshotFolder);
        QVERIFY(game->window());
        // Before the event loop first runs, so before the first frame.
        frames = std::make_unique<FrameWatch>(game->window());
        for (const char* name : watched)
            frames->watch(QLatin1String(name));
        QVERIFY(testing::waitForExposed(game->window()));
    }
};

// A returning player: the title, then a level's screen.
class TitlePhase : public Phase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        start({"startButton", "backButton", "hintButton", "palette_block_Equals", "palette_block_Color", "gizmoToggle"});
    }

    void theStartButtonAppearsWhole() { checkAppearedWhole("startButton"); }

    void theHeaderButtonsAppearWhole()
    {
        QVERIFY(game->openLevel("ch1-l02", 1));
        checkAppearedWhole("backButton");
        checkAppearedWhole("hintButton");
    }

    // A palette block with sockets comes with them; the axis gizmo's switch
    // comes with its label.
    void thePaletteBlocksAndTheSwitchAppearWhole()
    {
        for (const char* name : {"palette_block_Equals", "palette_block_Color"}) {
            if (!game->waitUntilSettled(name))
                game->screenshot(QStringLiteral("unsettled-") + QLatin1String(name));
            QVERIFY(game->waitUntilSettled(name));
            QQuickItem* block = game->find(name);
            QList<QQuickItem*> sockets;
            testing::collectShown(
                block, [](const QQuickItem* item) { return item->property("hasGhost").isValid(); }, sockets);
            QVERIFY2(!sockets.isEmpty(), name);
            checkAppearedWhole(name, {block}, sockets, "the block", "its sockets");
        }
        QVERIFY(game->waitUntilSettled("gizmoToggle"));
        QQuickItem* toggle = game->find("gizmoToggle");
        QQuickItem* label = testing::findShown(toggle, QStringLiteral("label"));
        QQuickItem* track = toggle->property("switchItem").value<QQuickItem*>();
        QVERIFY(label && track);
        checkAppearedWhole("gizmoToggle", {label}, {track}, "its label", "its switch");
    }
};

// A first launch: the mission brief after the start-up video.
class BriefPhase : public Phase {
    Q_OBJECT

private slots:
    void initTestCase() { start({"beginButton"}); }

    void theBeginButtonAppearsWhole()
    {
        QVERIFY(game->skipStartupVideo());
        checkAppearedWhole("beginButton");
    }
};

class ControlAppearsWholeGameTest : public QObject {
    Q_OBJECT

    static void runPhase(const QString& phase)
    {
        testing::PhaseHome home;
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Quorvane"))));
        QVERIFY(testing::writeFile(home.filePath(QStringLiteral("config/kdeglobals")),
                                   "[KDE]\nAnimationDurationFactor=0\n"));
        if (phase == QStringLiteral("title"))
            QVERIFY(home.seeIntroductions());
        QCOMPARE(home.runPhase({phase}), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void theTitleAndALevelAppearWhole() { runPhase(QStringLiteral("title")); }
    void theMissionBriefAppearsWhole() { runPhase(QStringLiteral("brief")); }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::ControlAppearsWholeGameTest>(argc, argv, [](int argc, char* argv[]) {
        using quorvane::testing::GameWindowRun;
        // No desktop portal of the machine running the test speaks: only the
        // home's kdeglobals asks for less motion.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        QGuiApplication app(argc, argv);
        GameWindowRun::prepareApplication();
        if (QByteArray(argv[2]) == "title") {
            quorvane::TitlePhase test;
            return GameWindowRun::execThenClose(test, argv[0]);
        }
        quorvane::BriefPhase test;
        return GameWindowRun::execThenClose(test, argv[0]);
    });
}

#include "ControlAppearsWholeGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
