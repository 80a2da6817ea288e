// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QStringList>
#include <QTest>

namespace quorvane {

namespace {

// The ripple of a 150 by 60 block frozen at its start, half way and its end,
// each in a 200 by 120 view over a black background, and the whole effect
// playing in a fourth view.
constexpr char scene[] = R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 640
    height: 300
    color: "black"

    PlacementOutline { objectName: "start"; x: 10; y: 10; width: 200; height: 120; progress: 0; blockSize: Qt.size(150, 60) }
    PlacementOutline { objectName: "halfWay"; x: 220; y: 10; width: 200; height: 120; progress: 0.5; blockSize: Qt.size(150, 60) }
    PlacementOutline { objectName: "end"; x: 430; y: 10; width: 200; height: 120; progress: 1; blockSize: Qt.size(150, 60) }
    PlacementEffectView {
        objectName: "playing"
        x: 10; y: 150; width: 200; height: 120
        shape: "puzzleLeft"; blockSize: Qt.size(150, 60); reducedMotion: true
    }
}
)";

// How far a pixel stands out of the black background.
int brightness(const QColor& color)
{
    return color.red() + color.green() + color.blue();
}

// The brightest pixel on the horizontal line through the view's centre,
// between `from` and `to` points left of the centre.
int brightestLeftOfCentre(const QImage& image, const QRect& view, int from, int to)
{
    int brightest = 0;
    const QPoint centre = view.center();
    for (int offset = from; offset <= to; ++offset)
        brightest = std::max(brightest, brightness(image.pixelColor(centre.x() - offset, centre.y())));
    return brightest;
}

QStringList pipelineErrors;

void collectPipelineErrors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("[PlacementEffect] Pipeline error: ")))
        pipelineErrors.append(message);
}

} // namespace

class PlacementEffectScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY2(renderer_.render(scene, QStringLiteral("placement-effect")), qPrintable(renderer_.error()));
        qInfo().noquote() << "screenshot:" << renderer_.pngPath();
    }

    // At the start every ring lies on the block's border, 75 points left of
    // the centre; inside the block nothing is drawn.
    void startsOnTheBlocksBorder()
    {
        const QRect view = renderer_.itemRect(QStringLiteral("start"));
        const int onBorder = brightestLeftOfCentre(renderer_.image(), view, 74, 76);
        QVERIFY2(onBorder > 300, qPrintable(QString::number(onBorder)));
        QCOMPARE(brightestLeftOfCentre(renderer_.image(), view, 0, 70), 0);
        QCOMPARE(brightestLeftOfCentre(renderer_.image(), view, 80, 99), 0);
    }

    // Half way the first ring has grown to 1.1875 times the block (89 points
    // out) and the block's own border is left behind.
    void halfWayTheRingsHaveGrownAndFaded()
    {
        const QRect view = renderer_.itemRect(QStringLiteral("halfWay"));
        const int grown = brightestLeftOfCentre(renderer_.image(), view, 88, 90);
        QVERIFY2(grown > 20, qPrintable(QString::number(grown)));
        QVERIFY(grown < brightestLeftOfCentre(renderer_.image(), renderer_.itemRect(QStringLiteral("start")), 74, 76));
        QCOMPARE(brightestLeftOfCentre(renderer_.image(), view, 0, 74), 0);
    }

    void nothingIsLeftAtTheEnd()
    {
        const QRect view = renderer_.itemRect(QStringLiteral("end"));
        for (int y = view.top(); y <= view.bottom(); ++y)
            for (int x = view.left(); x <= view.right(); ++x)
                QCOMPARE(brightness(renderer_.image().pixelColor(x, y)), 0);
    }

    // The playing effect runs out by itself and lets go of its drawing.
    void thePlayingEffectEnds()
    {
        QQuickItem* playing = renderer_.item(QStringLiteral("playing"));
        QVERIFY(playing);
        QUORVANE_TRY_VERIFY(playing->property("finished").toBool());
        QCOMPARE(playing->property("progress").toDouble(), 1.0);
    }

    // A shader the scene graph cannot use leaves the view blank after one line.
    void anUnusableShaderSaysSoOnce()
    {
        pipelineErrors.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectPipelineErrors);
        testing::ScreenshotRenderer broken;
        const bool rendered = broken.render(R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 200; height: 120; color: "black"
    PlacementOutline {
        objectName: "broken"; anchors.fill: parent; blockSize: Qt.size(150, 60)
        fragmentShader: "qrc:/Quorvane/UI/effects/NoSuchShader.frag.qsb"
    }
}
)", QStringLiteral("placement-effect-broken"));
        qInstallMessageHandler(previous);
        QVERIFY2(rendered, qPrintable(broken.error()));
        QCOMPARE(pipelineErrors.size(), 1);
        const QRect view = broken.itemRect(QStringLiteral("broken"));
        QCOMPARE(brightestLeftOfCentre(broken.image(), view, 0, 99), 0);
    }

private:
    testing::ScreenshotRenderer renderer_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::PlacementEffectScreenshotTest)
#include "PlacementEffectScreenshotTest.moc"
