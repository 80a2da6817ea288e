// SPDX-License-Identifier: GPL-3.0-or-later
// The camera of a level's pictures in the game's real window, moved by a
// player's mouse over ch1-l02's reference (a diagonal line of blue cubes):
// dragging with the right button, or with Shift held, pans the picture along
// with the pointer and leaves the camera's rotation alone, but never so far
// that the picture leaves the card; a plain drag still orbits it. Before
// that, left alone, the empty Result picture breathes with one frame of the
// window per step of its clock: a software renderer pays for every frame of
// the whole window, so a second frame per step (as a layer over the moving
// picture asks for) doubles what an idle level costs. Screenshots go to
// <build>/screenshots/camera.
#include "RootNavigationAdapter.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QQuaternion>
#include <QTest>
#include <QVector3D>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::centreOf;
using testing::sceneRect;

bool isBlue(const QColor& c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 40;
}

// The smallest rectangle around the blue pixels of the image within the
// area, leaving out another (the axis gizmo, whose Z arrow is blue too).
QRect blueBounds(const QImage& image, const QRect& area, const QRect& leftOut)
{
    QRect bounds;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (!leftOut.contains(x, y) && isBlue(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool sameRotation(const QQuaternion& a, const QQuaternion& b)
{
    return qAbs(QQuaternion::dotProduct(a.normalized(), b.normalized())) > 0.99999f;
}

class PictureCameraGameTest : public testing::GamePhase {
    Q_OBJECT

    // The frames the window swapped, counted on its render thread, and
    // while the breathing's steps are counted, what notes each step.
    std::atomic<int> framesSwapped = 0;
    std::function<void()> stepFrames;

    QQuickItem* picture() const { return game->find("referencePicture"); }
    QObject* camera() const
    {
        QQuickItem* view = testing::findShown(picture(), QStringLiteral("pictureView"));
        return view ? view->property("camera").value<QObject*>() : nullptr;
    }
    QVector3D position() const { return camera()->property("position").value<QVector3D>(); }
    QQuaternion rotation() const { return camera()->property("rotation").value<QQuaternion>(); }

    // Where the line's blue cubes are drawn now, kept as <name>.png.
    QRect line(const QString& name) { return lineIn(game->screenshot(name)); }
    QRect lineIn(const QImage& image) const
    {
        const qreal scale = game->window()->devicePixelRatio();
        const auto pixels = [&](const QRectF& rect) {
            return QRectF(rect.topLeft() * scale, rect.size() * scale).toRect();
        };
        return blueBounds(image, pixels(sceneRect(picture())),
                          pixels(sceneRect(testing::findShown(picture(), QStringLiteral("axisGizmo")))));
    }

public slots:
    void noteStep()
    {
        if (stepFrames)
            stepFrames();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QVERIFY(game->openLevel("ch1-l02", 1));
        QVERIFY(game->waitUntilSettled("referencePicture"));
        QVERIFY(camera());
        // The cubes come into place a moment after the screen has settled.
        QUORVANE_TRY_VERIFY(lineIn(game->window()->grabWindow()).height() > 60);
    }

    void eachStepOfTheEmptyPicturesBreathingDrawsOneFrame()
    {
        QObject* scene = game->find("resultPicture")->property("gameScene").value<QObject*>();
        QVERIFY(scene);
        bool breathes = false;
        QVERIFY(QMetaObject::invokeMethod(scene, "isAnimating", Q_RETURN_ARG(bool, breathes)));
        QVERIFY2(breathes, "nothing is placed, so the Result picture should breathe");

        // The frames swapped between one step and the next, step by step.
        const QMetaObject::Connection counting = connect(
            game->window(), &QQuickWindow::frameSwapped, this, [this] { ++framesSwapped; }, Qt::DirectConnection);
        std::vector<int> atSteps;
        const QMetaObject::Connection stepping =
            connect(scene, SIGNAL(breathingTimeChanged()), this, SLOT(noteStep()));
        stepFrames = [&] { atSteps.push_back(framesSwapped); };
        QUORVANE_TRY_VERIFY(atSteps.size() >= 11);
        disconnect(counting);
        disconnect(stepping);
        stepFrames = nullptr;
        // On a loaded machine a frame may come late, or for something else
        // still under way, and some steps count two; a step drawn twice counts
        // two every time.
        int drawnOnce = 0;
        QStringList counts;
        for (std::size_t i = 1; i < atSteps.size(); ++i) {
            const int between = atSteps[i] - atSteps[i - 1];
            drawnOnce += between <= 1;
            counts << QString::number(between);
        }
        QVERIFY2(atSteps.back() > atSteps.front() && 2 * drawnOnce >= int(atSteps.size()) - 1,
                 qPrintable(QStringLiteral("frames between steps: ") + counts.join(QStringLiteral(", "))));
        game->screenshot(QStringLiteral("breathing-empty-result"));
    }

    void panningMovesThePictureWithThePointerWithoutTurningIt()
    {
        const struct {
            const char* name;
            Qt::MouseButton button;
            Qt::KeyboardModifiers keys;
            QPoint by;
        } pans[] = {
            {"right-button", Qt::RightButton, {}, QPoint(-24, -12)},
            {"shift", Qt::LeftButton, Qt::ShiftModifier, QPoint(16, 10)},
        };
        for (const auto& pan : pans) {
            const QString name = QString::fromLatin1(pan.name);
            const QRect before = line(QStringLiteral("before-pan-") + name);
            QVERIFY2(before.width() > 60 && before.height() > 60, qPrintable(QDebug::toString(before)));
            const QVector3D startPosition = position();
            const QQuaternion startRotation = rotation();
            const QPoint from = centreOf(picture());
            game->drag(from, from + pan.by, 6, pan.button, pan.keys);
            QUORVANE_TRY_VERIFY2((position() - startPosition).length() > 0.01f, pan.name);

            // The line's upper end, far from the gizmo that may hide its lower end.
            const QRect after = line(QStringLiteral("after-pan-") + name);
            const QPoint moved = after.topRight() - before.topRight();
            QVERIFY2((moved - pan.by).manhattanLength() <= 3,
                     qPrintable(name + QStringLiteral(" moved by ") + QDebug::toString(moved)));
            QVERIFY2(sameRotation(rotation(), startRotation), pan.name);
        }
    }

    // Dragged on with the middle button far past the card's edge, again and
    // again, the picture stops at its own extent: part of the line stays in
    // view, so the player can always drag it back.
    void panningNeverPushesThePictureOutOfReach()
    {
        const QRectF card = sceneRect(picture());
        const QPoint from = card.center().toPoint();
        for (const QPoint by : {QPoint(int(card.width() * 0.45), 0), QPoint(0, int(card.height() * 0.45))}) {
            for (int i = 0; i < 4; ++i) {
                const QVector3D before = position();
                game->drag(from, from + by, 6, Qt::MiddleButton);
                QUORVANE_TRY_VERIFY(i > 0 || (position() - before).length() > 0.01f);
            }
        }
        const QRect line = this->line(QStringLiteral("after-long-pan"));
        QVERIFY2(line.width() * line.height() > 100,
                 qPrintable(QStringLiteral("what shows of the line after the pans: ") + QDebug::toString(line)));

        // Back the other way, the line comes back towards the middle.
        game->drag(from, from - QPoint(int(card.width() * 0.3), int(card.height() * 0.3)), 6, Qt::MiddleButton);
        const QRect back = this->line(QStringLiteral("after-pan-back"));
        QVERIFY2(back.center().x() < line.center().x() && back.center().y() < line.center().y(),
                 qPrintable(QDebug::toString(line) + QStringLiteral(" then ") + QDebug::toString(back)));
    }

    void aPlainDragStillOrbits()
    {
        const QQuaternion startRotation = rotation();
        const QPoint from = centreOf(picture());
        game->drag(from, from + QPoint(60, 0), 6);
        QUORVANE_TRY_VERIFY(!sameRotation(rotation(), startRotation));
        line(QStringLiteral("after-orbit"));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::PictureCameraGameTest>(argc, argv);
}

#include "PictureCameraGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
