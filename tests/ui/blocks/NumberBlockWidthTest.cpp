// SPDX-License-Identifier: GPL-3.0-or-later
// A Number block keeps its width while its value changes within the same
// number of digits, whatever the widths of the font's own digits.
#include "bridge/BridgeTestSupport.h"
#include "support/PlacedBlockScene.h"
#include "support/ProportionalDigitsFont.h"
#include "support/ScreenshotRenderer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <map>

namespace quorvane {

using testing::PlacedBlockScene;

// Measures whether a Number block's width depends on how many digits it shows and not on which
// digits they are. Setup installs a font with uneven digits, places a block for each tested value
// and renders them all in one scene. The data rows then group values of equal length, and the test
// compares the widths of the rendered items within a group. The map from value to block id links
// the two halves, so a value used in a data row must also be placed during setup.
class NumberBlockWidthTest : public QObject {
    Q_OBJECT

private slots:
    // One Number block per value, side by side, drawn in a font whose "1" is
    // half as wide as its "8".
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        const QString family = testing::proportionalDigitsFontFamily();
        QVERIFY2(!family.isEmpty(), "the font database refused the test font");
        const QFont font(family);
        // Guards the premise: in a font with equal digits the widths would match without the block
        // doing anything for it.
        QVERIFY(QFontMetricsF(font).horizontalAdvance(QLatin1Char('1'))
                < QFontMetricsF(font).horizontalAdvance(QLatin1Char('8')));
        QGuiApplication::setFont(font);

        scene_.registerAsSingleton();
        // Eleven blocks at steps of 110 put the last one at x 20 + 10 * 110 = 1120, inside the
        // 1240 wide canvas.
        double x = 20;
        for (const double value : {1.0, 7.0, 0.0, 11.0, 88.0, 10.0, 111.0, 888.0, 100.0, -1.5, -8.5}) {
            const Uuid id = scene_.place("Number", {x, 40});
            QVERIFY(scene_.controller().setNumberValue(id, value));
            blocks_[value] = id;
            x += 110;
        }
        QVERIFY2(renderer_.render(PlacedBlockScene::canvasScene(1240, 160), QStringLiteral("number-block-widths")),
                 qPrintable(renderer_.error()));
        QVERIFY2(scene_.waitUntilMeasured(), "a block was never measured");
    }

    void widthFollowsOnlyTheNumberOfDigits_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("one digit") << QList<double>{1, 7, 0};
        QTest::newRow("two digits") << QList<double>{11, 88, 10};
        QTest::newRow("three digits") << QList<double>{111, 888, 100};
        QTest::newRow("a sign and a decimal") << QList<double>{-1.5, -8.5};
    }
    void widthFollowsOnlyTheNumberOfDigits()
    {
        QFETCH(QList<double>, values);
        const double first = blockWidth(values.front());
        // A missing item gives -1, and two missing items would compare equal, so the first width
        // has to be positive before the others are held against it.
        QVERIFY(first > 0);
        for (const double value : values)
            QVERIFY2(qFuzzyCompare(blockWidth(value), first),
                     qPrintable(QStringLiteral("%1 is %2 wide, %3 is %4").arg(value).arg(blockWidth(value))
                                    .arg(values.front()).arg(first)));
    }

private:
    // Throws std::out_of_range for a value that setup did not place, and returns -1 when the
    // renderer has no item for the block.
    double blockWidth(double value) const
    {
        const QQuickItem* view = renderer_.item(QStringLiteral("block ") + toQString(blocks_.at(value)));
        return view ? view->width() : -1;
    }

    // Members are destroyed in reverse order, so the renderer goes before the scene it draws.
    PlacedBlockScene scene_;
    testing::ScreenshotRenderer renderer_;
    std::map<double, Uuid> blocks_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::NumberBlockWidthTest)
#include "NumberBlockWidthTest.moc"
