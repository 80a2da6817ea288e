// SPDX-License-Identifier: GPL-3.0-or-later
// A block's body drawn without a picture of its own: the notched outline
// from its shader looks like the outline the path and the corner mask drew.
#include "support/ScreenshotRenderer.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace quorvane {

class BlockBodyTest : public QObject {
    Q_OBJECT

private slots:
    // Left: the notched path multisampled into a layer and cut by the
    // rounded corner mask, as notched bodies were drawn. Right: the body.
    void theNotchedBodyKeepsItsOutline()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        const QByteArray qml =
            "import QtQuick\nimport Quorvane.UI\n"
            "Rectangle { width: 400; height: 140; color: \"#202830\"\n"
            "  Item { objectName: \"masked\"; x: 30; y: 30; width: 140; height: 76; clip: true\n"
            "    layer.enabled: true; layer.effect: RoundedCornerMask { radius: BlockDimensions.cornerRadius }\n"
            "    BooleanSlotShape { anchors.fill: parent; fillColor: \"#3aa05a\" } }\n"
            "  BlockBody { objectName: \"drawn\"; x: 230; y: 30; width: 140; height: 76; shape: \"puzzleLeft\";"
            " color: \"#3aa05a\" } }\n";
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(qml, QStringLiteral("notched-body")), qPrintable(renderer.error()));
        const QRect maskedRect = renderer.itemRect("masked").adjusted(-2, -2, 2, 2);
        const QImage masked = renderer.image().copy(maskedRect);
        const QImage drawn = renderer.image().copy(renderer.itemRect("drawn").adjusted(-2, -2, 2, 2));
        QCOMPARE(drawn.size(), masked.size());

        // Inside, outside and in the notch they agree; along the outline the
        // two antialiasings may differ by a part of one pixel's coverage.
        int edgePixels = 0;
        for (int y = 0; y < masked.height(); ++y)
            for (int x = 0; x < masked.width(); ++x) {
                const QColor p = masked.pixelColor(x, y);
                const QColor q = drawn.pixelColor(x, y);
                const int difference = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                                 std::abs(p.blue() - q.blue())});
                QVERIFY2(difference <= 90, qPrintable(QStringLiteral("(%1, %2) differs by %3").arg(x).arg(y).arg(difference)));
                edgePixels += difference > 12;
            }
        QVERIFY2(edgePixels < 60, qPrintable(QStringLiteral("%1 pixels differ").arg(edgePixels)));
        const QPoint notch(2 + 3, masked.height() / 2);
        QCOMPARE(drawn.pixelColor(notch), masked.pixelColor(notch));
        QCOMPARE(drawn.pixelColor(notch), QColor("#202830"));
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::BlockBodyTest)
#include "BlockBodyTest.moc"
