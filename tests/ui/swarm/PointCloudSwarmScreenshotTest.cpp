// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {
namespace {

// Renders QML scenes holding a swarm view and judges them by their pixels and by the signals they
// emit. The first test draws a still swarm over a page of a contrasting colour, so that a sampled
// pixel tells page, swarm background and points apart. The second lets a short automatic morph run
// and counts its completions from within QML. Both go through a ScreenshotRenderer, whose render
// call must succeed before the image or the items are read.
const QColor pageColor("#c02020");
const QColor swarmBackground("#102040");

// The swarm held on a grid of nine cells, large points, over a red page.
QByteArray scene(bool transparent)
{
    // The placeholders take the page colour, a QML boolean literal and the swarm's background, in
    // that order.
    return QStringLiteral(R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 320
    height: 320
    color: "%1"

    PointCloudSwarmView {
        objectName: "swarm"
        anchors.fill: parent
        particleCount: 3000
        pointScale: 40
        morphProgress: 0
        transparentBackground: %2
        backgroundColor: "%3"
        sourceShape: ({ pngAssetName: "swarm/grid", center: Qt.vector3d(0, 0, 0), bounds: Qt.size(2, 2),
                        rotationRadians: 0, alphaThreshold: 0.5 })
    }
}
)")
        .arg(pageColor.name(), transparent ? QStringLiteral("true") : QStringLiteral("false"), swarmBackground.name())
        .toUtf8();
}

// Pixels that are neither the page nor the swarm's own background: drawn points.
int pointPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Both colours are excluded in both rows, so one count serves the opaque and the
            // transparent scene. A point blended to within the tolerance of either colour is left
            // out, which makes the count a low estimate.
            if (!testing::near(pixel, pageColor, 40) && !testing::near(pixel, swarmBackground, 40))
                ++count;
        }
    return count;
}

class PointCloudSwarmScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the test of the same name through the _data suffix and runs that
    // test once per row. The column names must match those given to QFETCH.
    void drawsPointsOverItsBackground_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QColor>("emptyArea");
        QTest::newRow("opaque") << false << swarmBackground;
        QTest::newRow("transparent") << true << pageColor;
    }

    void drawsPointsOverItsBackground()
    {
        QFETCH(bool, transparent);
        QFETCH(QColor, emptyArea);
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene(transparent), transparent ? "swarm-transparent" : "swarm-opaque"),
                 qPrintable(renderer.error()));
        const QImage& image = renderer.image();

        // Away from the grid the swarm's background, or the page through it.
        const QColor empty = image.pixelColor(30, 30);
        QVERIFY2(testing::near(empty, emptyArea, 12), qPrintable(testing::describe(empty, emptyArea)));
        // The rounded corners let the page show.
        const QColor corner = image.pixelColor(1, 1);
        QVERIFY2(testing::near(corner, pageColor, 12), qPrintable(testing::describe(corner, pageColor)));
        // The grid's cells are covered with points; its gaps and margins are not.
        const int drawn = pointPixels(image);
        QVERIFY2(drawn > 3000, qPrintable(QStringLiteral("%1 pixels of points in %2").arg(drawn).arg(renderer.pngPath())));
        // Without an upper limit, a scene flooded with points or filled with some third colour
        // would pass as well.
        QVERIFY2(drawn < image.width() * image.height() / 2, qPrintable(renderer.pngPath()));
    }

    void reportsTheAutomaticMorphOnce()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(R"(
import QtQuick
import Quorvane.UI

Item {
    width: 200
    height: 200

    PointCloudSwarmView {
        property int completions: 0
        objectName: "swarm"
        anchors.fill: parent
        particleCount: 400
        autoMorphPeriod: 0.2
        sourceShape: ({ pngAssetName: "swarm/cube", center: Qt.vector3d(0, 0, 0), bounds: Qt.size(2, 2) })
        targetShape: ({ pngAssetName: "swarm/spiral", center: Qt.vector3d(0, 0, 0), bounds: Qt.size(2, 2) })
        onAutoMorphCompleted: completions++
    }
}
)",
                                 "swarm-morph"),
                 qPrintable(renderer.error()));
        QQuickItem* swarm = renderer.item(QStringLiteral("swarm"));
        QVERIFY(swarm);
        // Waits for the first completion before the spy and the timer are set up, so both measure
        // only what follows it.
        QUORVANE_TRY_COMPARE(swarm->property("completions").toInt(), 1);
        // The swarm keeps drawing, past where a second morph would end; the
        // report is not repeated.
        QSignalSpy frames(renderer.window(), &QQuickWindow::frameSwapped);
        QElapsedTimer since;
        since.start();
        // Half a second is two and a half periods of 0.2 s, long enough for a repeated report to
        // show. Time alone would not do: the frame count proves that the view was still drawing.
        QVERIFY(testing::waitFor([&] { return frames.count() >= 3 && since.elapsed() >= 500; },
                                 "frames drawn for half a second after the morph"));
        QCOMPARE(swarm->property("completions").toInt(), 1);
    }
};

} // namespace
} // namespace quorvane

// Supplies main, which runs the private slots as tests. The class is declared in a source file, so
// its generated meta-object code has to be included here too.
QTEST_MAIN(quorvane::PointCloudSwarmScreenshotTest)
#include "PointCloudSwarmScreenshotTest.moc"
