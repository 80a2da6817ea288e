// SPDX-License-Identifier: GPL-3.0-or-later
// A retiring loader's 3D view, in a real window under Xvfb: once no longer
// shown it is hidden at once, but destroyed only after the window has swapped
// a frame synchronised after that, so no frame still drawing it is in flight.
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QPointer>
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
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::RetiringLoaderTest)
#include "RetiringLoaderTest.moc"
