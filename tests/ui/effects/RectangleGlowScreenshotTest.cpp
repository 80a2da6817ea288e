// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle's glow worked out in a shader against the layers' glow it
// stands in for: side by side in a real window, the same rectangle with the
// same glows, they must show the same pixels, the glow's margins included.
#include "support/ScreenshotRenderer.h"

#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace quorvane {

namespace {

// The layers' glow at the left, the shader's at the right, each around a
// width by height rectangle of the colour, over a dark ground with room for
// a glow of `room` points on every side.
QByteArray scene(QSize size, const QString& colour, const QString& glows, int room)
{
    return QStringLiteral(R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: 2 * (%1 + 2 * %5) + 10
    height: %2 + 2 * %5
    color: "#101820"

    Item {
        objectName: "layers"
        x: 0; y: 0; width: %1 + 2 * %5; height: %2 + 2 * %5
        Glow {
            x: %5; y: %5; width: %1; height: %2
            color: "%3"
            glows: %4
            Rectangle { anchors.fill: parent; color: "%3" }
        }
    }
    Item {
        objectName: "shader"
        x: %1 + 2 * %5 + 10; y: 0; width: %1 + 2 * %5; height: %2 + 2 * %5
        RectangleGlow {
            x: %5; y: %5; width: %1; height: %2
            color: "%3"
            glows: %4
            Rectangle { anchors.fill: parent; color: "%3" }
        }
    }
}
)")
        .arg(size.width())
        .arg(size.height())
        .arg(colour, glows)
        .arg(room)
        .toUtf8();
}

int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

class RectangleGlowScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void matchesTheLayersGlow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("glows");
        QTest::addColumn<int>("room");

        // The compare panel's divider: a rule one point high.
        QTest::newRow("rule") << QSize(256, 1) << QStringLiteral("#4a90d9")
                              << QStringLiteral("[{ radius: 3, opacity: 0.4 }]") << 12;
        // A wide sigma, which the layers copy at half size or less.
        QTest::newRow("bar, downsampled") << QSize(90, 14) << QStringLiteral("#e0a030")
                                          << QStringLiteral("[{ radius: 7, opacity: 0.8 }]") << 24;
        // Two glows, the first in front.
        QTest::newRow("two glows") << QSize(60, 30) << QStringLiteral("#ff4080")
                                   << QStringLiteral("[{ radius: 2, opacity: 1 }, { radius: 5, opacity: 0.5 }]") << 18;
    }

    void matchesTheLayersGlow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, colour);
        QFETCH(QString, glows);
        QFETCH(int, room);

        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene(size, colour, glows, room),
                                 QStringLiteral("rectangle-glow-")
                                     + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','))),
                 qPrintable(renderer.error()));
        const QImage& image = renderer.image();
        const QRect layers = renderer.itemRect(QStringLiteral("layers"));
        const QRect shader = renderer.itemRect(QStringLiteral("shader"));
        QCOMPARE(shader.size(), layers.size());

        int largest = 0;
        QPoint at;
        for (int y = 0; y < layers.height(); ++y)
            for (int x = 0; x < layers.width(); ++x) {
                const int apart = channelDistance(image.pixelColor(layers.topLeft() + QPoint(x, y)),
                                                  image.pixelColor(shader.topLeft() + QPoint(x, y)));
                if (apart > largest) {
                    largest = apart;
                    at = QPoint(x, y);
                }
            }
        QVERIFY2(largest <= 3, qPrintable(QStringLiteral("%1 apart at (%2, %3)").arg(largest).arg(at.x()).arg(at.y())));

        // Not merely alike: the row just above the rectangle's middle glows
        // against the ground beyond the glow's reach.
        const qreal ratio = renderer.window()->effectiveDevicePixelRatio();
        const QPoint lit = shader.topLeft() + (QPointF(room + size.width() / 2.0, room - 0.5) * ratio).toPoint();
        const QColor ground = image.pixelColor(shader.topLeft());
        QVERIFY2(channelDistance(image.pixelColor(lit), ground) >= 5,
                 qPrintable(QStringLiteral("no glow beside the rectangle: %1 against the ground's %2")
                                .arg(image.pixelColor(lit).name(), ground.name())));
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::RectangleGlowScreenshotTest)
#include "RectangleGlowScreenshotTest.moc"
