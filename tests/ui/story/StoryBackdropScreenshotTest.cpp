// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelColors.h"
#include "support/ScreenshotRenderer.h"

#include <QTest>

namespace quorvane {

using testing::describe;
using testing::near;
using testing::over;

// The reward screen's backdrop in a real window: chapter 1 lays its gradient
// over the base colour, chapter 2 draws a faint green line every third row.
class StoryBackdropScreenshotTest : public QObject {
    Q_OBJECT

private:
    static QByteArray rewardScene(const QString& levelID)
    {
        return QStringLiteral(R"(
import QtQuick
import Quorvane.UI
Item {
    width: 1000
    height: 800
    LevelNarrativeOverlayView {
        anchors.fill: parent
        levelID: "%1"
        reduceMotion: true
        texts: ({ common_next_level: "Next" })
    }
}
)").arg(levelID).toUtf8();
    }

    static QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

private slots:
    void backdropFollowsTheChapter_data()
    {
        QTest::addColumn<QString>("levelID");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");

        const QColor memoirBase = rgb(0.12, 0.08, 0.05);
        const QColor terminalBase = rgb(0.02, 0.05, 0.02);
        // On the diagonal where the gradient passes its clear middle stop.
        QTest::newRow("chapter 1, mid-gradient") << "ch1-l01" << QPoint(184, 795) << memoirBase;
        QTest::newRow("chapter 2, on a scan line") << "ch2-l04" << QPoint(5, 300)
                                                   << over(terminalBase, testing::withOpacity(QColor(Qt::green), 0.03));
        QTest::newRow("chapter 2, between lines") << "ch2-l04" << QPoint(5, 301) << terminalBase;
    }

    void backdropFollowsTheChapter()
    {
        QFETCH(QString, levelID);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        testing::ScreenshotRenderer renderer;
        QVERIFY2(renderer.render(rewardScene(levelID), QStringLiteral("story-reward-") + levelID),
                 qPrintable(renderer.error()));
        const QColor actual = renderer.image().pixelColor(point);
        QVERIFY2(near(actual, expected, 3), qPrintable(describe(actual, expected)));
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::StoryBackdropScreenshotTest)
#include "StoryBackdropScreenshotTest.moc"
