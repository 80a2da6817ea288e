// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {

namespace {

// An opaque shadow on white, so that its falloff reads plainly: a panel-sized
// one, stretched from the shared picture, and a small one, drawn from a
// picture of its own size.
constexpr char scene[] = R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 520
    height: 420
    color: "white"

    GlassShadow {
        objectName: "large"
        x: 40
        y: 40
        width: 240
        height: 160
        cornerRadius: 24
        shadowRadius: 10
        color: "black"
    }

    GlassShadow {
        objectName: "small"
        x: 360
        y: 40
        width: 40
        height: 30
        cornerRadius: 12
        shadowRadius: 6
        offsetY: 3
        color: "black"
    }
}
)";

using testing::describe;

// How dark a pixel is, 0 (white) to 255 (black).
int darkness(const QImage& image, QPoint point)
{
    return 255 - image.pixelColor(point).red();
}

} // namespace

class GlassShadowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY2(renderer_.render(scene, QStringLiteral("glass-shadow")), qPrintable(renderer_.error()));
    }

    // The same distance out from the middle of any straight edge gives the
    // same shade, whether the picture stretched along that edge or not, and
    // the shade fades outwards to nothing within the blur's reach.
    void shadowFadesOutEvenlyFromEveryEdge_data()
    {
        QTest::addColumn<QString>("shadow");
        QTest::addColumn<int>("offsetY");
        QTest::newRow("stretched") << QStringLiteral("large") << 0;
        QTest::newRow("own size") << QStringLiteral("small") << 3;
    }

    void shadowFadesOutEvenlyFromEveryEdge()
    {
        QFETCH(QString, shadow);
        QFETCH(int, offsetY);
        const QImage& image = renderer_.image();
        const QRect rect = renderer_.itemRect(shadow).translated(0, offsetY);
        const QPoint centre = rect.center();
        QVERIFY2(darkness(image, centre) > 250, "the shape itself is not covered");
        for (const int out : {1, 3}) {
            const int left = darkness(image, {rect.left() - out, centre.y()});
            const int right = darkness(image, {rect.right() + out, centre.y()});
            const int top = darkness(image, {centre.x(), rect.top() - out});
            const int bottom = darkness(image, {centre.x(), rect.bottom() + out});
            const QString shades = QStringLiteral("%1 out: left %2, right %3, top %4, bottom %5")
                                       .arg(out).arg(left).arg(right).arg(top).arg(bottom);
            QVERIFY2(left > 10 && left < 200, qPrintable(shades));
            for (const int other : {right, top, bottom})
                QVERIFY2(std::abs(other - left) <= 3, qPrintable(shades));
        }
        QCOMPARE(darkness(image, {rect.left() - 20, centre.y()}), 0);
    }

    // A resized shadow takes the new size at once: nothing of it is left at
    // the old edge, which now lies inside, and the new edge casts it.
    void shadowFollowsAResize()
    {
        QQuickItem* large = renderer_.item(QStringLiteral("large"));
        QVERIFY(large);
        const QRect before = renderer_.itemRect(QStringLiteral("large"));
        const QPoint oldEdge(before.center().x(), before.bottom() + 3);
        const int oldShade = darkness(renderer_.image(), oldEdge);

        large->setHeight(large->height() + 120);
        QSignalSpy drawn(renderer_.window(), &QQuickWindow::frameSwapped);
        QVERIFY(testing::waitForSignal(drawn, "a frame after the resize"));
        const QImage image = renderer_.window()->grabWindow();
        const QRect after = renderer_.itemRect(QStringLiteral("large"));

        QVERIFY2(darkness(image, oldEdge) > 250, qPrintable(QStringLiteral("old edge shade %1, was %2")
                                                                .arg(darkness(image, oldEdge)).arg(oldShade)));
        const int newShade = darkness(image, {after.center().x(), after.bottom() + 3});
        QVERIFY2(std::abs(newShade - oldShade) <= 3,
                 qPrintable(QStringLiteral("new edge shade %1, old edge shade %2").arg(newShade).arg(oldShade)));
    }

    // A fill drawn in the shadow's picture looks as the same fill drawn over
    // the shadow does: in the middle, along the edges and corners, where the
    // antialiased edge meets the shadow, and outside.
    void fillInThePictureMatchesAFillDrawnOverIt()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 520
    height: 260
    color: "#30405a"

    component Panel: GlassShadow {
        y: 30; width: 220; height: 180
        cornerRadius: 24
        shadowRadius: 10
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    Panel {
        objectName: "drawnOver"
        x: 30

        Rectangle {
            anchors.fill: parent
            radius: 24
            antialiasing: true
            color: Qt.rgba(0.9, 0.8, 0.7, 0.4)
        }
    }

    Panel {
        objectName: "inPicture"
        x: 280
        fillColor: Qt.rgba(0.9, 0.8, 0.7, 0.4)
    }
}
)",
                                 QStringLiteral("glass-shadow-fill")),
                 qPrintable(renderer.error()));
        const QImage& image = renderer.image();
        const QRect drawnOver = renderer.itemRect(QStringLiteral("drawnOver"));
        const QRect inPicture = renderer.itemRect(QStringLiteral("inPicture"));
        QCOMPARE(inPicture.size(), drawnOver.size());
        const int w = drawnOver.width();
        const int h = drawnOver.height();
        // Off the corners' arcs the two agree to rounding; on an arc the
        // scene graph's tessellated edge and the picture's exact one may
        // share a pixel a little differently.
        const struct {
            QPoint at;
            int tolerance;
        } points[] = {{{w / 2, h / 2}, 3}, {{2, h / 2}, 3}, {{w / 2, 1}, 3}, {{w - 2, h / 2}, 3}, {{w / 2, h - 1}, 3},
                      {{-4, h / 2}, 3}, {{w / 2, h + 5}, 3}, {{-3, -3}, 3}, {{3, 3}, 3}, {{12, 12}, 3},
                      {{7, 7}, 8}, {{w - 8, h - 8}, 8}};
        for (const auto& point : points) {
            const QColor expected = image.pixelColor(drawnOver.topLeft() + point.at);
            const QColor actual = image.pixelColor(inPicture.topLeft() + point.at);
            QVERIFY2(testing::near(actual, expected, point.tolerance),
                     qPrintable(QStringLiteral("at %1,%2: %3").arg(point.at.x()).arg(point.at.y()).arg(describe(actual, expected))));
        }
    }

private:
    testing::ScreenshotRenderer renderer_;
};

} // namespace quorvane

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    quorvane::GlassShadowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GlassShadowTest.moc"
