// SPDX-License-Identifier: GPL-3.0-or-later
// The blocks' shared shadow picture: stretched as a nine-patch it draws the
// shadow of a body of any size, and in a window it looks like the shadow a
// canvas draws for the same body.
#include "ui/blocks/BlockShadow.h"

#include "support/ScreenshotRenderer.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace quorvane {
namespace {

// The nine-patch picture stretched to the shadow of a body of that size, as
// a border image draws it: corners as they are, edges and middle stretched.
QImage stretched(const QImage& patch, int border, QSize bodySize, int spread)
{
    const QSize size = bodySize + QSize(2 * spread, 2 * spread);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const int middle = patch.width() - 2 * border;
    const auto sourceColumn = [&](int x) {
        return x < border ? x : x >= size.width() - border ? x - size.width() + patch.width() : border + middle / 2;
    };
    const auto sourceRow = [&](int y) {
        return y < border ? y : y >= size.height() - border ? y - size.height() + patch.height() : border + middle / 2;
    };
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, patch.pixel(sourceColumn(x), sourceRow(y)));
    return image;
}

// The largest difference of any channel over the two pictures' common part.
int largestDifference(const QImage& a, const QImage& b, const QRect& rect)
{
    int largest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    return largest;
}

} // namespace

class BlockShadowTest : public QObject {
    Q_OBJECT

private slots:
    void theNinePatchStretchesToAnyBody_data()
    {
        QTest::addColumn<double>("blur");
        QTest::addColumn<QSize>("body");
        QTest::newRow("at rest, a wide block") << 2.0 << QSize(260, 58);
        QTest::newRow("at rest, the smallest") << 2.0 << QSize(BlockShadow::minimumBodySide(2), 31);
        QTest::newRow("dragged, a tall block") << 8.0 << QSize(70, 300);
    }

    void theNinePatchStretchesToAnyBody()
    {
        QFETCH(double, blur);
        QFETCH(QSize, body);
        const QImage direct = BlockShadow::paint(body, blur);
        const QImage patched =
            stretched(BlockShadow::ninePatch(blur), BlockShadow::border(blur), body, BlockShadow::spread(blur));
        QCOMPARE(patched.size(), direct.size());
        QCOMPARE(patched, direct.convertToFormat(patched.format()));
        // Dark at the edge, clear where the body lies and beyond the reach.
        const QPoint edge(BlockShadow::spread(blur) - 1, direct.height() / 2);
        QVERIFY(qAlpha(direct.pixel(edge)) > 20);
        QCOMPARE(qAlpha(direct.pixel(direct.width() / 2, direct.height() / 2)), 0);
        QCOMPARE(qAlpha(direct.pixel(0, 0)), 0);
    }

    // The same body drawn over a light ground twice: with the canvas's own
    // shadow, as blocks drew it before, and with the shared picture.
    void itLooksLikeTheCanvasShadow_data()
    {
        QTest::addColumn<double>("blur");
        QTest::newRow("at rest") << 2.0;
        QTest::newRow("dragged") << 8.0;
    }

    void itLooksLikeTheCanvasShadow()
    {
        QFETCH(double, blur);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        const QByteArray b = QByteArray::number(blur);
        const QByteArray qml = "import QtQuick\nimport Quorvane.UI\nimport \"qrc:/Quorvane/UI/style/GlassPainting.js\" as Glass\n"
                               "Rectangle { width: 400; height: 140; color: \"#f0f0f0\"\n"
                               "  Item { objectName: \"canvasBody\"; x: 30; y: 30; width: 140; height: 60\n"
                               "    GlassCanvas { margin: 12; paintSurface: function (ctx, rect) {"
                               " Glass.paintShadowOnly(ctx, rect, 12, Qt.rgba(0, 0, 0, 0.33), " + b + ", 0) } } }\n"
                               "  Item { objectName: \"sharedBody\"; x: 230; y: 30; width: 140; height: 60\n"
                               "    BorderImage { readonly property var shadow: BlockShadowImages.shadow(" + b +
                               ", parent.width, parent.height)\n"
                               "      x: -shadow.spread; y: -shadow.spread; width: parent.width + 2 * shadow.spread;"
                               " height: parent.height + 2 * shadow.spread; source: shadow.source\n"
                               "      border { left: shadow.border; top: shadow.border; right: shadow.border;"
                               " bottom: shadow.border } } } }\n";
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(qml, "block-shadow-" + QString::number(blur)), qPrintable(renderer.error()));
        const QImage image = renderer.image();
        const QRect canvas = renderer.itemRect("canvasBody").adjusted(-12, -12, 12, 12);
        const QRect shared = renderer.itemRect("sharedBody").adjusted(-12, -12, 12, 12);
        const QImage left = image.copy(canvas);
        const QImage right = image.copy(shared);
        const QColor ground = image.pixelColor(2, 2);
        QVERIFY2(left.pixelColor(11, left.height() / 2).red() < ground.red() - 10, "the canvas drew no shadow");
        const int difference = largestDifference(left, right, left.rect());
        QVERIFY2(difference <= 8, qPrintable(QStringLiteral("differs by up to %1 levels").arg(difference)));
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::BlockShadowTest)
#include "BlockShadowTest.moc"
