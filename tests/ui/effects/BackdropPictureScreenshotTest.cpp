// SPDX-License-Identifier: GPL-3.0-or-later
// The backdrop worked out on the CPU against the shader it stands in for:
// side by side in a real window, the same colours over the same picture,
// they must show the same pixels.
#include "support/ScreenshotRenderer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane {

namespace {

// A 40 by 40 picture, clear but for a white dot every eighth pixel and an
// opaque red square a little up and left of its middle: where it lands tells
// the crop, the scale and which way up the picture is.
QImage testPicture()
{
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 4; y < 40; y += 8)
        for (int x = 4; x < 40; x += 8)
            picture.setPixelColor(x, y, Qt::white);
    for (int y = 14; y < 19; ++y)
        for (int x = 14; x < 19; ++x)
            picture.setPixelColor(x, y, Qt::red);
    return picture;
}

// The shader's backdrop at the left, the picture's at the right, each
// width by height, over black, with room below for them to grow down to
// `roomHeight`.
QByteArray scene(const QUrl& picture, QSize size, const QString& top, const QString& bottom, int roomHeight = 0)
{
    return QStringLiteral(R"(
import QtQuick
import Quorvane.UI

Rectangle {
    width: %1 * 2 + 30
    height: Math.max(%2, %6) + 20
    color: "black"

    ChapterBackdrop {
        objectName: "shader"
        x: 10; y: 10; width: %1; height: %2
        topColor: "%3"; bottomColor: "%4"
        source: "%5"
    }
    BackdropPicture {
        objectName: "picture"
        x: %1 + 20; y: 10; width: %1; height: %2
        topColor: "%3"; bottomColor: "%4"
        source: "%5"
    }
}
)")
        .arg(size.width())
        .arg(size.height())
        .arg(top, bottom, picture.toString())
        .arg(roomHeight)
        .toUtf8();
}

// The largest difference of one channel between the two halves, and where.
struct Difference {
    int largest = 0;
    QPoint at;
};

Difference compareHalves(const QImage& image, const QRect& left, const QRect& right)
{
    Difference difference;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QColor a = image.pixelColor(left.topLeft() + QPoint(x, y));
            const QColor b = image.pixelColor(right.topLeft() + QPoint(x, y));
            const int most = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                       std::abs(a.blue() - b.blue())});
            if (most > difference.largest)
                difference = {most, QPoint(x, y)};
        }
    return difference;
}

QString describe(const QColor& color)
{
    return QStringLiteral("(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace

class BackdropPictureScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(folder_.isValid());
        pictureFile_ = folder_.filePath(QStringLiteral("picture.png"));
        QVERIFY(testPicture().save(pictureFile_));
    }

    void matchesTheShader_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        // Where the red square lands, in points from the view's corner; a
        // column the picture leaves clear at the view's top and bottom edges,
        // and the gradient's colours there.
        QTest::addColumn<QPoint>("inRedSquare");
        QTest::addColumn<int>("clearColumn");
        QTest::addColumn<QColor>("topEdge");
        QTest::addColumn<QColor>("bottomEdge");

        // 7.5 times the picture, cut top and bottom: the square spans
        // 105 to 142 across and 15 to 52 down.
        QTest::newRow("wide, cut top and bottom") << QSize(300, 120) << QStringLiteral("#204080")
                                                  << QStringLiteral("#102010") << QPoint(120, 30) << 64
                                                  << QColor(32, 64, 128) << QColor(16, 32, 16);
        // The same scale cut left and right: 15 to 52 across, 105 to 142 down.
        QTest::newRow("tall, cut left and right") << QSize(120, 300) << QStringLiteral("#000000")
                                                  << QStringLiteral("#406080") << QPoint(30, 120) << 60
                                                  << QColor(0, 0, 0) << QColor(64, 96, 128);
        // Half-transparent colours over the black beneath.
        QTest::newRow("see-through colours") << QSize(300, 120) << QStringLiteral("#80ffffff")
                                             << QStringLiteral("#80ff0000") << QPoint(120, 30) << 64
                                             << QColor(128, 128, 128) << QColor(128, 0, 0);
    }

    void matchesTheShader()
    {
        QFETCH(QSize, size);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(QPoint, inRedSquare);
        QFETCH(int, clearColumn);
        QFETCH(QColor, topEdge);
        QFETCH(QColor, bottomEdge);

        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene(QUrl::fromLocalFile(pictureFile_), size, top, bottom),
                                 QStringLiteral("backdrop-picture-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','))),
                 qPrintable(renderer.error()));
        const QRect shader = renderer.itemRect(QStringLiteral("shader"));
        const QRect picture = renderer.itemRect(QStringLiteral("picture"));
        QCOMPARE(picture.size(), shader.size());

        const Difference difference = compareHalves(renderer.image(), shader, picture);
        QVERIFY2(difference.largest <= 4, qPrintable(QStringLiteral("%1 apart at (%2, %3)")
                                                         .arg(difference.largest)
                                                         .arg(difference.at.x())
                                                         .arg(difference.at.y())));

        // Pixels, not only agreement: the red square at 0.3 over the gradient,
        // and the gradient's ends where the picture is clear.
        const QImage& image = renderer.image();
        const QColor red = image.pixelColor(picture.topLeft() + inRedSquare);
        QVERIFY2(red.red() >= 76 && red.red() > red.green() + 40, qPrintable(describe(red)));
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6
                && std::abs(a.blue() - b.blue()) <= 6;
        };
        const QColor atTop = image.pixelColor(picture.left() + clearColumn, picture.top());
        const QColor atBottom = image.pixelColor(picture.left() + clearColumn, picture.bottom());
        QVERIFY2(near(atTop, topEdge), qPrintable(describe(atTop)));
        QVERIFY2(near(atBottom, bottomEdge), qPrintable(describe(atBottom)));
    }

    // A window made larger works the picture out again at the new size.
    void followsANewSize()
    {
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(scene(QUrl::fromLocalFile(pictureFile_), QSize(200, 120), QStringLiteral("#204080"),
                                       QStringLiteral("#102010"), 200),
                                 QStringLiteral("backdrop-picture-before-resize")),
                 qPrintable(renderer.error()));
        for (const QString& name : {QStringLiteral("shader"), QStringLiteral("picture")}) {
            QQuickItem* item = renderer.item(name);
            QVERIFY(item);
            item->setHeight(200);
        }
        const QImage image = renderer.window()->grabWindow();
        QCOMPARE(image.size(), QSize(430, 220) * renderer.window()->effectiveDevicePixelRatio());
        QVERIFY(image.save(QStringLiteral("screenshots/backdrop-picture-after-resize.png")));
        const qreal ratio = renderer.window()->effectiveDevicePixelRatio();
        const QRect shader(QPoint(10, 10) * ratio, QSize(200, 200) * ratio);
        const QRect picture(QPoint(220, 10) * ratio, QSize(200, 200) * ratio);
        const Difference difference = compareHalves(image, shader, picture);
        QVERIFY2(difference.largest <= 4, qPrintable(QStringLiteral("%1 apart at (%2, %3)")
                                                         .arg(difference.largest)
                                                         .arg(difference.at.x())
                                                         .arg(difference.at.y())));
    }

private:
    QTemporaryDir folder_;
    QString pictureFile_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::BackdropPictureScreenshotTest)
#include "BackdropPictureScreenshotTest.moc"
