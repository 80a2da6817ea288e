// SPDX-License-Identifier: GPL-3.0-or-later
// A retiring loader's 3D view, in a real window under Xvfb: once no longer
// shown it is hidden at once, but destroyed only after the window has swapped
// a frame synchronised after that, so no frame still drawing it is in flight.
// Its scene's nodes are taken out first, and the view goes only after a
// frame synchronised after that: the renderer then lets go of what it keeps
// for them. A view wanted back once its scene is out is made afresh.
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuick3DObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <atomic>
#include <memory>

namespace quorvane {
namespace {

constexpr char scene[] = R"(
import QtQuick
import QtQuick3D
import Quorvane.UI

Rectangle {
    width: 200
    height: 200
    color: "#0000ff"

    RetiringLoader {
        objectName: "loader"
        anchors.fill: parent
        shown: true
        sourceComponent: View3D {
            objectName: "view"
            environment: SceneEnvironment { backgroundMode: SceneEnvironment.Color; clearColor: "#ff0000" }
            PerspectiveCamera { z: 300 }
            Model {
                objectName: "cube"
                source: "#Cube"
                x: 100
                scale: Qt.vector3d(0.2, 0.2, 0.2)
                materials: PrincipledMaterial { baseColor: "#00ff00"; lighting: PrincipledMaterial.NoLighting }
            }
        }
    }
}
)";

// Counts, on the thread that draws, the frames synchronised and the
// synchronisation number of the last frame swapped.
struct FrameLog {
    std::atomic<int> synced{0};
    std::atomic<int> lastSwapped{0};

    void watch(QQuickWindow& window)
    {
        QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window, [this] { synced.fetch_add(1); },
                         Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { lastSwapped.store(synced.load()); },
                         Qt::DirectConnection);
    }
};

class RetiringLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void theViewOutlivesEveryFrameThatShowedIt_data()
    {
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<bool>("shownAgain");
        QTest::addRow("left") << true << false;
        QTest::addRow("shown again before its frame") << true << true;
        QTest::addRow("window hidden") << false << false;
    }

    void theViewOutlivesEveryFrameThatShowedIt()
    {
        QFETCH(bool, windowShown);
        QFETCH(bool, shownAgain);

        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene, QStringLiteral("retiring-loader")), qPrintable(renderer.error()));
        // The view draws: the software renderer may silently draw nothing.
        QCOMPARE(renderer.image().pixelColor(100, 100), QColor("#ff0000"));
        QCOMPARE(renderer.image().pixelColor(158, 100), QColor("#00ff00"));
        QQuickWindow& window = *renderer.window();
        auto log = std::make_shared<FrameLog>();
        log->watch(window);
        QQuickItem* loader = renderer.item(QStringLiteral("loader"));
        QPointer<QQuickItem> view = qvariant_cast<QQuickItem*>(loader->property("item"));
        QVERIFY(view);

        if (!windowShown)
            window.hide();
        // Nothing is in flight during a synchronisation; -1 while not destroyed.
        int swappedAtDestruction = -1;
        connect(view, &QObject::destroyed, this, [&] { swappedAtDestruction = log->lastSwapped.load(); });
        const int syncedWhenLeft = log->synced.load();
        loader->setProperty("shown", false);
        QVERIFY(!loader->isVisible());

        if (shownAgain) {
            loader->setProperty("shown", true);
            QUORVANE_TRY_VERIFY(log->lastSwapped.load() > syncedWhenLeft);
            QCOMPARE(qvariant_cast<QQuickItem*>(loader->property("item")), view.data());
            QVERIFY(loader->isVisible());
            QCOMPARE(swappedAtDestruction, -1);
            return;
        }
        QUORVANE_TRY_VERIFY(!view);
        QVERIFY(!loader->property("item").value<QQuickItem*>());
        if (windowShown)
            QVERIFY2(swappedAtDestruction > syncedWhenLeft,
                     qPrintable(QStringLiteral("destroyed when the last frame swapped was synchronised %1, "
                                               "the view left after synchronisation %2")
                                    .arg(swappedAtDestruction)
                                    .arg(syncedWhenLeft)));
    }

    // The scene's nodes leave it in the frame after the last one that could
    // draw them, and the view goes only after a frame synchronised since.
    // Wanted back in between, the loader makes a fresh view with its scene.
    void theSceneGoesOneFrameBeforeItsView_data()
    {
        QTest::addColumn<bool>("shownAgain");
        QTest::addRow("left") << false;
        QTest::addRow("shown again once its scene is out") << true;
    }

    void theSceneGoesOneFrameBeforeItsView()
    {
        QFETCH(bool, shownAgain);

        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene, QStringLiteral("retiring-loader-scene")), qPrintable(renderer.error()));
        QCOMPARE(renderer.image().pixelColor(158, 100), QColor("#00ff00"));
        QQuickWindow& window = *renderer.window();
        auto log = std::make_shared<FrameLog>();
        log->watch(window);
        QQuickItem* loader = renderer.item(QStringLiteral("loader"));
        QPointer<QQuickItem> view = qvariant_cast<QQuickItem*>(loader->property("item"));
        QVERIFY(view);
        auto* cube = view->findChild<QQuick3DObject*>(QStringLiteral("cube"));
        QVERIFY(cube && cube->parentItem());

        const int syncedWhenLeft = log->synced.load();
        // -1 until it happens; then the frame numbers as in the other test.
        int swappedAtTakeOut = -1;
        int syncedAtTakeOut = -1;
        int swappedAtDestruction = -1;
        connect(cube, &QQuick3DObject::parentChanged, this, [&] {
            if (cube->parentItem() || swappedAtTakeOut != -1)
                return;
            swappedAtTakeOut = log->lastSwapped.load();
            syncedAtTakeOut = log->synced.load();
            // On the next turn, as a player's click would come.
            if (shownAgain)
                QMetaObject::invokeMethod(loader, [loader] { loader->setProperty("shown", true); },
                                          Qt::QueuedConnection);
        });
        connect(view, &QObject::destroyed, this, [&] { swappedAtDestruction = log->lastSwapped.load(); });
        loader->setProperty("shown", false);

        QUORVANE_TRY_VERIFY(!view);
        QVERIFY2(swappedAtTakeOut > syncedWhenLeft,
                 qPrintable(QStringLiteral("the scene was taken out when the last frame swapped was "
                                           "synchronised %1, the view left after synchronisation %2")
                                .arg(swappedAtTakeOut)
                                .arg(syncedWhenLeft)));
        if (!shownAgain) {
            QVERIFY2(swappedAtDestruction > syncedAtTakeOut,
                     qPrintable(QStringLiteral("destroyed when the last frame swapped was synchronised %1, "
                                               "the scene taken out after synchronisation %2")
                                    .arg(swappedAtDestruction)
                                    .arg(syncedAtTakeOut)));
            QVERIFY(!loader->property("item").value<QQuickItem*>());
            return;
        }
        auto* fresh = qvariant_cast<QQuickItem*>(loader->property("item"));
        QVERIFY(fresh);
        QVERIFY(loader->isVisible());
        auto* freshCube = fresh->findChild<QQuick3DObject*>(QStringLiteral("cube"));
        QVERIFY(freshCube && freshCube->parentItem());
        const QImage shown = window.grabWindow();
        QCOMPARE(shown.pixelColor(158, 100), QColor("#00ff00"));
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::RetiringLoaderTest)
#include "RetiringLoaderTest.moc"
